/*
 * Hands the rush settings of the enemy's config to its bouncing mover once, when the enemy starts.
 */
#include "GamePlay/Entities/Enemies/Variants/Standards/StrikerEnemy.h"

#include "GamePlay/Entities/Enemies/Configs/Standards/StrikerEnemyConfig.h"
#include "GamePlay/Entities/Enemies/Move/MoveBounce.h"

#include "engine/Core/Log.h"
#include "engine/Scene/GameObject.h"

namespace GamePlay::Entities::Enemies::Variants::Standards {

void StrikerEnemy::SetTemplate(Move::MoveBounce* mover) { _moveBounce = mover; }

void StrikerEnemy::Start() {
    Enemy::Start();
    const auto* config = dynamic_cast<const Configs::Standards::StrikerEnemyConfig*>(BaseEnemyConfig());
    // Without a config of this type the mover is not touched and nothing is logged.
    if (!config) return;
    // A missing mover is logged, and the enemy still starts.
    if (auto* move = _moveBounce.Get()) {
        move->Init(config->AggressiveSpeedMultiplier(), config->DetectRadius(), Activity().Animator());
    } else {
        Engine::Log::Error("Striker '" + Owner().Name + "' has no rushing mover");
    }
}

} // namespace GamePlay::Entities::Enemies::Variants::Standards

/*
 * Hands the chase settings of the enemy's config to its mover once, when the enemy starts.
 */
#include "GamePlay/Entities/Enemies/Variants/Standards/PatrolEnemy.h"

#include "GamePlay/Entities/Enemies/Configs/Standards/PatrolEnemyConfig.h"
#include "GamePlay/Entities/Enemies/Move/MoveAttraction.h"

#include "engine/Core/Log.h"
#include "engine/Scene/GameObject.h"

namespace GamePlay::Entities::Enemies::Variants::Standards {

void PatrolEnemy::SetTemplate(Move::MoveAttraction* mover) { _moveAttraction = mover; }

void PatrolEnemy::Start() {
    Enemy::Start();
    const auto* config = dynamic_cast<const Configs::Standards::PatrolEnemyConfig*>(BaseEnemyConfig());
    // Null covers both no config and one of another type; neither is logged, and the mover is not
    // touched.
    if (!config) return;
    if (auto* move = _moveAttraction.Get()) {
        move->Init(config->AggressiveSpeedMultiplier(), config->DetectRadius(), config->RotationSpeed(),
                   config->RotationAngle(), Activity().Animator());
    } else {
        // An enemy without the mover still starts; only the chase settings are skipped.
        Engine::Log::Error("Patrol '" + Owner().Name + "' has no chasing mover");
    }
}

} // namespace GamePlay::Entities::Enemies::Variants::Standards

/*
 * Starts an enemy's cycle of active and inactive spans when the enemy first starts, and ends it
 * with the enemy.
 */
#include "GamePlay/Entities/Enemies/Variants/Standards/SometimesEnemy.h"

#include "GamePlay/Entities/Enemies/Configs/Standards/SometimesEnemyConfig.h"

#include "engine/Core/Log.h"
#include "engine/Scene/GameObject.h"

namespace GamePlay::Entities::Enemies::Variants::Standards {

void SometimesEnemy::Start() {
    Enemy::Start();
    const auto* config = dynamic_cast<const Configs::Standards::SometimesEnemyConfig*>(BaseEnemyConfig());
    // Leaves `_turnOffOn` null without logging, for no config as well as for one of another type.
    if (!config) return;
    if (!CoroutineServices()) {
        Engine::Log::Error("Ghost '" + Owner().Name + "' has no routine runner: it never disappears");
        return;
    }
    _turnOffOn = std::make_unique<Skill::TurnOffOn>(*CoroutineServices(), Activity());
    _turnOffOn->Init(config->RangeActivityTime(), config->RangeInactivityTime());
}

void SometimesEnemy::OnDestroy() {
    // Stopped while the base part is still intact, since the cycle was given its `Activity()`.
    if (_turnOffOn) _turnOffOn->Dispose();
    Enemy::OnDestroy();
}

} // namespace GamePlay::Entities::Enemies::Variants::Standards

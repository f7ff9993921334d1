/*
 * Starts an enemy's grow-and-shrink cycle from the config it holds when it first starts, and stops
 * it again when the enemy is destroyed.
 */
#include "GamePlay/Entities/Enemies/Variants/Standards/GrowUpDownEnemy.h"

#include "GamePlay/Entities/Enemies/Configs/Standards/GrowUpDownEnemyConfig.h"

#include "engine/Core/Log.h"
#include "engine/Scene/GameObject.h"

namespace GamePlay::Entities::Enemies::Variants::Standards {

void GrowUpDownEnemy::Start() {
    Enemy::Start();
    const auto* config = dynamic_cast<const Configs::Standards::GrowUpDownEnemyConfig*>(BaseEnemyConfig());
    if (!config) return;
    if (!CoroutineServices()) {
        Engine::Log::Error("Metamorph '" + Owner().Name + "' has no routine runner: it never grows");
        return;
    }
    // The cycle takes the runner by reference, so the null check above has to come first.
    _growUpDown = std::make_unique<Skill::GrowUpDown>(*CoroutineServices(), Activity().Animator());
    _growUpDown->Init(GetTransform(), config->Duration(), config->PercentageIncrease(), config->WaitTime(),
                      config->IncreaseCurve(), config->DecreaseCurve(), &Size());
}

void GrowUpDownEnemy::OnDestroy() {
    // Null when `Start` returned early; disposed of before the base class cleans up.
    if (_growUpDown) _growUpDown->Dispose();
    Enemy::OnDestroy();
}

} // namespace GamePlay::Entities::Enemies::Variants::Standards

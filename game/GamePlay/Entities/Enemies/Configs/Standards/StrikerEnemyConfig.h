#pragma once
#include "GamePlay/Entities/Enemies/Configs/BaseEnemyConfig.h"

namespace GamePlay::Entities::Enemies::Configs::Standards {

// The rusher: how much faster it goes while the character is in its detection sphere, and how
// large that sphere is.
class StrikerEnemyConfig : public Configs::BaseEnemyConfig {
public:
    StrikerEnemyConfig() : Configs::BaseEnemyConfig(EnemyType::Striker) {}

    /// Speed factor while aggressive.
    float AggressiveSpeedMultiplier() const { return _aggressiveSpeedMultiplier; }
    /// Radius of the detection sphere, in the enemy's local units.
    float DetectRadius() const { return _detectRadius; }

protected:
    void ReadFields(const Engine::Json& json) override {
        Configs::BaseEnemyConfig::ReadFields(json);
        ReadFloat(json, "AggressiveSpeedMultiplier", _aggressiveSpeedMultiplier);
        ReadFloat(json, "DetectRadius", _detectRadius);
    }

private:
    float _aggressiveSpeedMultiplier{1.5f};
    float _detectRadius{0.15f};
};

} // namespace GamePlay::Entities::Enemies::Configs::Standards

#pragma once
#include "GamePlay/Entities/Enemies/Configs/BaseEnemyConfig.h"

namespace GamePlay::Entities::Enemies::Configs::Standards {

// The chaser: its speed-up and detection sphere while it chases, and how it turns away after
// losing the character.
class PatrolEnemyConfig : public Configs::BaseEnemyConfig {
public:
    PatrolEnemyConfig() : Configs::BaseEnemyConfig(EnemyType::Patrol) {}

    /// Speed factor while chasing.
    float AggressiveSpeedMultiplier() const { return _aggressiveSpeedMultiplier; }
    /// Radius of the detection sphere, in the enemy's local units.
    float DetectRadius() const { return _detectRadius; }
    /// Range of the random turn after losing the character, degrees.
    glm::vec2 RotationAngle() const { return _rotationAngle; }
    /// Turn tween duration factor.
    float RotationSpeed() const { return _rotationSpeed; }

protected:
    void ReadFields(const Engine::Json& json) override {
        Configs::BaseEnemyConfig::ReadFields(json);
        ReadFloat(json, "AggressiveSpeedMultiplier", _aggressiveSpeedMultiplier);
        ReadFloat(json, "DetectRadius", _detectRadius);
        ReadVector(json, "RotationAngle", _rotationAngle);
        ReadFloat(json, "RotationSpeed", _rotationSpeed);
    }

private:
    float _aggressiveSpeedMultiplier{1.5f};
    float _detectRadius{0.15f};
    glm::vec2 _rotationAngle{-180.0f, 180.0f};
    float _rotationSpeed{15.0f};
};

} // namespace GamePlay::Entities::Enemies::Configs::Standards

#pragma once
#include "GamePlay/Entities/Enemies/Configs/Fields/FieldEnemyConfig.h"

namespace GamePlay::Entities::Enemies::Configs::Fields {

// An aura enemy whose aura moves the character with a force: the pulling and pushing ones differ
// only in their type and default strength.
class ForceFieldEnemyConfig : public FieldEnemyConfig {
public:
    /// How hard the aura pulls or pushes.
    float StrengthValue() const { return _strengthValue; }

protected:
    ForceFieldEnemyConfig(EnemyType type, float strength) : FieldEnemyConfig(type), _strengthValue(strength) {}

    void ReadFields(const Engine::Json& json) override {
        FieldEnemyConfig::ReadFields(json);
        ReadFloat(json, "StrengthValue", _strengthValue);
    }

private:
    float _strengthValue;
};

} // namespace GamePlay::Entities::Enemies::Configs::Fields

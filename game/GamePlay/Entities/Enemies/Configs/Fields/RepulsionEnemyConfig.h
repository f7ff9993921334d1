#pragma once
#include "GamePlay/Entities/Enemies/Configs/Fields/FieldEnemyConfig.h"

namespace GamePlay::Entities::Enemies::Configs::Fields {

// The barrier: how hard its aura pushes the character away.
class RepulsionEnemyConfig : public FieldEnemyConfig {
public:
    RepulsionEnemyConfig() : FieldEnemyConfig(EnemyType::Repulsion) {}

    /// Push strength.
    float StrengthValue() const { return _strengthValue; }

protected:
    void ReadFields(const Engine::Json& json) override {
        FieldEnemyConfig::ReadFields(json);
        ReadFloat(json, "StrengthValue", _strengthValue);
    }

private:
    float _strengthValue{0.3f};
};

} // namespace GamePlay::Entities::Enemies::Configs::Fields

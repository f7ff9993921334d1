#pragma once
#include "GamePlay/Entities/Enemies/Configs/Fields/FieldEnemyConfig.h"

namespace GamePlay::Entities::Enemies::Configs::Fields {

// The magnet: how hard its aura pulls the character in.
class AttractionEnemyConfig : public FieldEnemyConfig {
public:
    AttractionEnemyConfig() : FieldEnemyConfig(EnemyType::Attraction) {}

    /// Pull strength.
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

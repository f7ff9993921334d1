#pragma once
#include "GamePlay/Entities/Enemies/Configs/BaseEnemyConfig.h"

namespace GamePlay::Entities::Enemies::Configs::Fields {

// What every enemy with an aura has: the aura's size.
class FieldEnemyConfig : public Configs::BaseEnemyConfig {
public:
    using Configs::BaseEnemyConfig::BaseEnemyConfig;
    static constexpr float DEFAULT_FIELD_SIZE = 1.7f;

    /// Uniform scale of the aura.
    float FieldSize() const { return _fieldSize; }

protected:
    void ReadFields(const Engine::Json& json) override {
        Configs::BaseEnemyConfig::ReadFields(json);
        ReadFloat(json, "FieldSize", _fieldSize);
    }

private:
    float _fieldSize{DEFAULT_FIELD_SIZE};
};

} // namespace GamePlay::Entities::Enemies::Configs::Fields

#pragma once
#include "GamePlay/Entities/Enemies/Configs/Fields/FieldEnemyConfig.h"
#include <glm/vec2.hpp>

namespace GamePlay::Entities::Enemies::Configs::Fields {

// The colossus: the range its aura enlarges the character by.
class GrowUpEnemyConfig : public FieldEnemyConfig {
public:
    GrowUpEnemyConfig() : FieldEnemyConfig(EnemyType::GrowUp) {}

    /// Range of the growth, per cent (the upper end is never drawn).
    glm::ivec2 Percent() const { return _percent; }

protected:
    void ReadFields(const Engine::Json& json) override {
        FieldEnemyConfig::ReadFields(json);
        ReadRange(json, "Percent", _percent);
    }

private:
    glm::ivec2 _percent{0};
};

} // namespace GamePlay::Entities::Enemies::Configs::Fields

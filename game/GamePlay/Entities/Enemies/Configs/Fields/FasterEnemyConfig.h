#pragma once
#include "GamePlay/Entities/Enemies/Configs/Fields/FieldEnemyConfig.h"
#include <glm/vec2.hpp>

namespace GamePlay::Entities::Enemies::Configs::Fields {

// The rocket: the range its aura speeds the character up by.
class FasterEnemyConfig : public FieldEnemyConfig {
public:
    FasterEnemyConfig() : FieldEnemyConfig(EnemyType::Faster) {}

    /// Range of the speed-up, per cent (the upper end is never drawn).
    glm::ivec2 Percent() const { return _percent; }

protected:
    void ReadFields(const Engine::Json& json) override {
        FieldEnemyConfig::ReadFields(json);
        ReadRange(json, "Percent", _percent);
    }

private:
    glm::ivec2 _percent{50, 70};
};

} // namespace GamePlay::Entities::Enemies::Configs::Fields

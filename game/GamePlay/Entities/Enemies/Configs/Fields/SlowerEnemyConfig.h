#pragma once
#include "GamePlay/Entities/Enemies/Configs/Fields/FieldEnemyConfig.h"
#include <glm/vec2.hpp>

namespace GamePlay::Entities::Enemies::Configs::Fields {

// The skating rink: the range its aura slows the character down by.
class SlowerEnemyConfig : public FieldEnemyConfig {
public:
    SlowerEnemyConfig() : FieldEnemyConfig(EnemyType::Slower) {}

    /// Range of the slow-down, per cent (the upper end is never drawn).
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

#pragma once
#include "GamePlay/Entities/Enemies/Configs/Fields/FieldEnemyConfig.h"
#include <glm/vec2.hpp>

namespace GamePlay::Entities::Enemies::Configs::Fields {

// An aura enemy whose aura changes the character by a per cent drawn from a range: the speeding,
// slowing and enlarging ones differ only in their type and default range.
class PercentFieldEnemyConfig : public FieldEnemyConfig {
public:
    /// Range of the change, per cent (the upper end is never drawn).
    glm::ivec2 Percent() const { return _percent; }

protected:
    PercentFieldEnemyConfig(EnemyType type, glm::ivec2 percent) : FieldEnemyConfig(type), _percent(percent) {}

    void ReadFields(const Engine::Json& json) override {
        FieldEnemyConfig::ReadFields(json);
        // A change of more than the whole would turn a slowed character back.
        ReadRange(json, "Percent", _percent, 0, 100);
    }

private:
    glm::ivec2 _percent;
};

} // namespace GamePlay::Entities::Enemies::Configs::Fields

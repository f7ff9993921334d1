#pragma once
#include "GamePlay/GameModes/Endless/EnemyConfig.h"

#include <glm/vec2.hpp>

#include <utility>
#include <vector>

namespace GamePlay::GameModes::Endless {

// Enemy variants that apply to the dangerous rooms with index i, x <= i < y of
// `RangePassedRoomToSpawn`.
struct EnemyGroup {
    EnemyGroup() = default;
    explicit EnemyGroup(std::vector<EnemyConfig> variants) : EnemyVariants(std::move(variants)) {}

    glm::ivec2 RangePassedRoomToSpawn{0, 0};
    std::vector<EnemyConfig> EnemyVariants;
};

} // namespace GamePlay::GameModes::Endless

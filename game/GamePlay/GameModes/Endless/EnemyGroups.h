#pragma once
#include "GamePlay/GameModes/Endless/EnemyGroup.h"

#include <utility>
#include <vector>

namespace GamePlay::GameModes::Endless {

// One slot of the endless generator's enemy catalogue.
struct EnemyGroups {
    EnemyGroups() = default;
    explicit EnemyGroups(std::vector<EnemyGroup> groups) : EnemiesGroups(std::move(groups)) {}

    std::vector<EnemyGroup> EnemiesGroups;
};

} // namespace GamePlay::GameModes::Endless

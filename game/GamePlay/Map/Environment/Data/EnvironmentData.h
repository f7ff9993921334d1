#pragma once
#include "GamePlay/Map/Environment/Data/EnvironmentType.h"

namespace GamePlay::Map::Environment::Data {

// One entry of the saved "Environments" list: whether the player owns a theme.
struct EnvironmentData {
    EnvironmentType Type = EnvironmentType::None;
    bool IsUnlocked = false;
};

} // namespace GamePlay::Map::Environment::Data

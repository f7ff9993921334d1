#pragma once
#include "GamePlay/Map/Environment/Data/EnvironmentConfig.h"

#include <memory>
#include <vector>

namespace GamePlay::Map::Environment::Data {

// The theme catalogue, bound project-wide.
class EnvironmentCollection {
public:
    // Every theme, in display and default order.
    std::vector<std::shared_ptr<const EnvironmentConfig>> EnvironmentConfigs;
    // The selection on a fresh install and when a selection is cleared.
    std::shared_ptr<const EnvironmentConfig> DefaultConfig;
    // Rooms merge their decoration meshes per material.
    bool EnableSharedMesh = true;
    // Props get a random turn and scale.
    bool RandomlyRotateObjects = true;
};

} // namespace GamePlay::Map::Environment::Data

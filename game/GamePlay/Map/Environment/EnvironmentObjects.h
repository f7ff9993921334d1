#pragma once
#include "GamePlay/Map/Environment/PropType.h"

#include "engine/Scene/Template.h"

#include <vector>

namespace GamePlay::Map::Environment {

// A theme's props for one kind of pattern point.
struct EnvironmentObjects {
    Map::Environment::PropType PropType = Map::Environment::PropType::None;
    std::vector<Engine::Template> Objects;
};

} // namespace GamePlay::Map::Environment

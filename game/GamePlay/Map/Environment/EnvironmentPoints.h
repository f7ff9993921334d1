#pragma once
#include "GamePlay/Map/Environment/PropType.h"

#include <vector>

namespace Engine {
class Transform;
}

namespace GamePlay::Map::Environment {

// A group of anchors inside a decoration pattern that take props of one kind.
struct EnvironmentPoints {
    Map::Environment::PropType PropType = Map::Environment::PropType::None;
    // Transforms inside the pattern's own tree.
    std::vector<Engine::Transform*> Points;
};

} // namespace GamePlay::Map::Environment

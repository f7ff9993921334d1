#pragma once
#include "engine/Scene/Template.h"

#include <vector>

namespace GamePlay::Map::Environment {

// A theme's decoration patterns: templates whose root carries an `EnvironmentControl`, one drawn
// at random for each anchor a room dresses.
struct EnvironmentPatternCollection {
    // The edge anchor of a start room.
    std::vector<Engine::Template> StartEdge;
    // The edge anchor of an end room.
    std::vector<Engine::Template> EndEdge;
    // Both side anchors of a safe, start or end room.
    std::vector<Engine::Template> SmallSide;
    // Both side anchors of a dangerous room.
    std::vector<Engine::Template> LargeSide;
};

} // namespace GamePlay::Map::Environment

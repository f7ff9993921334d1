#pragma once
#include "engine/Scene/Template.h"

#include <glm/vec2.hpp>

namespace Engine {
class RectTransform;
}

namespace UI::Screens::GameModes {

// What the campaign map is built from: the node template, the parent of the nodes and the range
// (min, max, both included) of each node's random vertical offset.
class LevelElementData {
public:
    LevelElementData() = default;
    LevelElementData(Engine::Template levelElementView, Engine::RectTransform* grid, glm::vec2 rangeVerticalLevelHeight)
        : _levelElementView(std::move(levelElementView)), _grid(grid), _rangeVerticalLevelHeight(rangeVerticalLevelHeight) {}

    const Engine::Template& LevelElementView() const { return _levelElementView; }
    Engine::RectTransform* Grid() const { return _grid; }
    glm::vec2 RangeVerticalLevelHeight() const { return _rangeVerticalLevelHeight; }

private:
    Engine::Template _levelElementView;
    Engine::RectTransform* _grid = nullptr;
    glm::vec2 _rangeVerticalLevelHeight{0.0f, 100.0f};
};

} // namespace UI::Screens::GameModes

#pragma once
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

// The physics configuration a game installs at start-up (`Physics::Install`): the names of its
// layers and the layer pairs that never touch. The engine itself names no layer; every pair
// touches unless listed here.
struct PhysicsSettings {
    /// Number of layers.
    static constexpr int LAYER_COUNT = 32;

    /// Name of each layer, "" for an unnamed one.
    std::array<std::string, LAYER_COUNT> LayerNames{};
    /// Pairs of layers (0..31) whose colliders never touch; the order within a pair does not matter.
    std::vector<std::pair<int, int>> IgnoredLayerPairs;
};

} // namespace Engine

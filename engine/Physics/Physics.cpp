#include "engine/Physics/Physics.h"

#include "engine/Physics/PhysicsWorld.h"

#include <array>

namespace Engine {

namespace {

// The game's layers. Obstacles switch between 8 (active) and 9 (inactive) by number.
const std::array<std::string_view, Physics::LAYER_COUNT> LAYER_NAMES = [] {
    std::array<std::string_view, Physics::LAYER_COUNT> names{};
    names[0] = "Default";
    names[1] = "Wall";
    names[2] = "SafeZone";
    names[3] = "ImmortalityCharacter";
    names[8] = "Obstacle";
    names[9] = "InactiveObstacle";
    return names;
}();

} // namespace

std::string Physics::LayerToName(int layer) {
    if (layer < 0 || layer >= LAYER_COUNT) return {};
    return std::string(LAYER_NAMES[static_cast<size_t>(layer)]);
}

int Physics::NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    for (int layer = 0; layer < LAYER_COUNT; ++layer) {
        if (LAYER_NAMES[static_cast<size_t>(layer)] == name) return layer;
    }
    return -1;
}

bool Physics::LayerInMask(int layer, uint32_t mask) {
    if (layer < 0 || layer >= LAYER_COUNT) return false;
    return (mask >> layer) & 1u;
}

const std::vector<std::pair<int, int>>& Physics::DefaultIgnoredLayerPairs() {
    // An immortal character passes every obstacle, active or not.
    static const std::vector<std::pair<int, int>> pairs{{3, 8}, {3, 9}};
    return pairs;
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                      RaycastHit& hit) {
    if (!PhysicsWorld::HasCurrent()) return false;
    return PhysicsWorld::Current().Raycast(origin, direction, maxDistance, layerMask, hit);
}

std::vector<Collider*> Physics::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents, uint32_t layerMask) {
    if (!PhysicsWorld::HasCurrent()) return {};
    return PhysicsWorld::Current().OverlapBox(center, halfExtents, layerMask);
}

} // namespace Engine

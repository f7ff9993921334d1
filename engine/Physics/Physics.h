#pragma once
#include "engine/Physics/RaycastHit.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class Collider;

// Layers and queries of the physics world. Queries see every collider of an active object
// (trigger volumes included) on the plane of world x and z; height takes no part. Without a
// running `PhysicsWorld` they find nothing.
class Physics {
public:
    static constexpr int LAYER_COUNT = 32;
    static constexpr uint32_t ALL_LAYERS = 0xFFFFFFFFu;
    // Nothing is kept out of ray casts that name no mask.
    static constexpr uint32_t DEFAULT_RAYCAST_LAYERS = ALL_LAYERS;

    // The layer's name, or "" for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // The layer with that name, or -1.
    static int NameToLayer(std::string_view name);
    static bool LayerInMask(int layer, uint32_t mask);
    // Layer pairs that never touch, as the game is configured.
    static const std::vector<std::pair<int, int>>& DefaultIgnoredLayerPairs();

    // The closest collider along the ray on the layers of `layerMask`; false when none is met
    // within `maxDistance`, or when the ray has no length on the plane.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                        RaycastHit& hit);
    // Every collider on the layers of `layerMask` whose shape overlaps the unrotated box.
    static std::vector<Collider*> OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                             uint32_t layerMask = ALL_LAYERS);
};

} // namespace Engine

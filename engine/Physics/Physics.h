#pragma once
#include "engine/Physics/PhysicsSettings.h"
#include "engine/Physics/RaycastHit.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Collider;

// Layers and queries of the physics world. Queries see every collider of an active object
// (trigger volumes included) on the plane of world x and z; height takes no part. Without a
// running `PhysicsWorld` they find nothing.
// The layer names and the collision matrix are the game's data: it installs them once at
// start-up (`Install`); until then no layer has a name and every pair of layers touches.
class Physics {
public:
    /// Number of layers.
    static constexpr int LAYER_COUNT = PhysicsSettings::LAYER_COUNT;
    /// A mask with every layer.
    static constexpr uint32_t ALL_LAYERS = 0xFFFFFFFFu;
    /// Nothing is kept out of ray casts that name no mask.
    static constexpr uint32_t DEFAULT_RAYCAST_LAYERS = ALL_LAYERS;

    /// Replaces the layer names and the whole collision matrix; a running world judges its
    /// touching pairs again at its next step.
    /// @warning Pairs naming a layer outside 0..31 are logged and skipped.
    static void Install(const PhysicsSettings& settings);
    /// Names one layer ("" takes the name away).
    static void SetLayerName(int layer, std::string name);
    /// The layer's name, or "" for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    /// The lowest layer with that name, or -1.
    static int NameToLayer(std::string_view name);
    /// Whether the layer's bit is set in the mask (false for an out-of-range layer).
    static bool LayerInMask(int layer, uint32_t mask);

    /// Makes two layers touch (false) or pass through each other (true); pairs already touching
    /// are judged again at the next step.
    /// @warning Layers outside 0..31 are logged and ignored.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    /// True when the two layers never touch. Out-of-range layers always touch.
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    /// The layers that `layer` touches, one bit per layer (all bits for an out-of-range layer).
    static uint32_t CollisionMask(int layer);

    /// The closest collider along the ray on the layers of `layerMask`; false when none is met
    /// within `maxDistance`, or when the ray has no length on the plane.
    /// @warning The first query of each part of the frame hands over every moved body first (see
    /// `PhysicsWorld`); a ray on a mask other than `ALL_LAYERS` reads each collider it meets.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                        RaycastHit& hit);
    /// Every collider on the layers of `layerMask` whose shape overlaps the unrotated box.
    /// @warning Allocates the list it returns.
    static std::vector<Collider*> OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                             uint32_t layerMask = ALL_LAYERS);
};

} // namespace Engine

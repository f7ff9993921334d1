#pragma once
#include "engine/Physics/Collider.h"
#include "engine/Core/Object.h"

#include <array>
#include <cstdint>
#include <glm/glm.hpp>

namespace Engine {

// A contact notification waiting for the end of the step. Its points sit in place, so that the
// buffer of events, once grown, takes every step without touching the heap.
struct ContactEvent {
    /// Which hook the event goes to.
    enum class Kind { Enter, Stay, Exit };
    /// As many points as a Box2D manifold holds.
    static constexpr int MAX_POINTS = 2;

    /// An event of the pair of `a` and `b`, with no points yet.
    ContactEvent(Kind kind, bool trigger, Collider* a, Collider* b) : What(kind), Trigger(trigger), A(a), B(b) {}

    /// Which hook it goes to.
    Kind What;
    /// A trigger pair: the trigger hooks, without points.
    bool Trigger;
    /// The two colliders, empty once one is gone.
    ObjectRef<Collider> A;
    /// See `A`.
    ObjectRef<Collider> B;
    /// Whether side A still hears it.
    bool ToA = true;
    /// Whether side B still hears it.
    bool ToB = true;
    /// The id of the pair it was queued for.
    std::uint64_t PairId = 0;
    /// Where the pair sat in the list of touching pairs when the event was queued.
    std::uint32_t PairSlot = 0;
    /// The contact's normal on the plane, from A toward B.
    glm::vec2 Normal{0.0f};
    /// How many of `Points` are in use.
    int PointCount = 0;
    /// The contact's points on the plane.
    std::array<glm::vec2, MAX_POINTS> Points{};
};

} // namespace Engine

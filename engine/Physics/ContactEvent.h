#pragma once
#include "engine/Physics/Collider.h"
#include "engine/Scene/Object.h"

#include <array>
#include <cstdint>
#include <glm/glm.hpp>

namespace Engine {

// A contact notification waiting for the end of the step. Its points sit in place, so that the
// buffer of events, once grown, takes every step without touching the heap.
struct ContactEvent {
    enum class Kind { Enter, Stay, Exit };
    // As many points as a Box2D manifold holds.
    static constexpr int MAX_POINTS = 2;

    /// An event of the pair of `a` and `b`, with no points yet.
    ContactEvent(Kind kind, bool trigger, Collider* a, Collider* b) : What(kind), Trigger(trigger), A(a), B(b) {}

    Kind What;
    bool Trigger;
    ObjectRef<Collider> A;
    ObjectRef<Collider> B;
    // Which sides still hear it.
    bool ToA = true;
    bool ToB = true;
    std::uint64_t PairId = 0;
    // Where the pair sat in the list of touching pairs when the event was queued.
    std::uint32_t PairSlot = 0;
    glm::vec2 Normal{0.0f}; // from A toward B
    int PointCount = 0;
    std::array<glm::vec2, MAX_POINTS> Points{};
};

} // namespace Engine

#pragma once
#include "engine/Physics/ContactEvent.h"
#include "engine/Physics/ContactPairIndex.h"

#include <box2d/b2_world_callbacks.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

// The world's contact listener and filter. While the simulation steps it only records: which
// pairs of colliders begin and end touching, into buffers kept from step to step, with the
// points of each contact; after the step it queues a stay for every pair still touching. The
// recorded events wait in `Events()` for the delivery.
// @warning Its Box2D callbacks run inside the step: nothing there may create, destroy or move a
// fixture or a body, or run game code.
class ContactRecorder : public b2ContactListener, public b2ContactFilter {
public:
    /// One touching pair of fixtures, from its begin to its end.
    struct Pair {
        /// The two colliders, in Box2D's order.
        Collider* A;
        /// See `A`.
        Collider* B;
        /// Box2D's contact of the two, valid while the pair touches.
        b2Contact* Contact;
        /// Never reused, so that an event can tell its pair from a later one of the same colliders.
        std::uint64_t Id;
        /// The step in which the pair began: it stays from the next one on.
        std::uint64_t BeganAtStep;
        /// Either side is a trigger.
        bool Trigger;
    };

    /// Room for a busy scene from the start; the buffers grow further if ever needed, then stay.
    ContactRecorder();

    /// Judges a pair by the collision matrix of 32 layers (the filters carry layer numbers).
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
    /// Records a new touching pair and queues its enter.
    void BeginContact(b2Contact* contact) override;
    /// Forgets the pair and queues its exit.
    void EndContact(b2Contact* contact) override;

    /// A new step begins: pairs that begin in it stay from the next one on.
    void BeginStep() { ++_stepCount; }
    /// Queues a stay, with its points, for every pair that touched before this step.
    void QueueStays();
    /// Ends every pair of a collider that leaves the simulation, found through its body's
    /// contacts, into `exits`. Its own side hears of it only when `toSelf`.
    void EndPairsOf(Collider& collider, bool toSelf, std::vector<ContactEvent>& exits);
    /// Whether the pair an event was queued for still touches.
    bool PairAlive(const ContactEvent& event) const;

    /// The events waiting for the delivery, in the order they happened.
    std::vector<ContactEvent>& Events() { return _events; }
    /// How many pairs of colliders touch now.
    size_t TouchingPairCount() const { return _pairs.size(); }

private:
    ContactEvent& QueueEvent(ContactEvent::Kind kind, const Pair& pair);
    void RemovePair(std::uint32_t slot);

    std::vector<Pair> _pairs;
    // Where each touching pair sits in `_pairs`.
    ContactPairIndex _pairSlots;
    std::vector<ContactEvent> _events;
    std::uint64_t _stepCount = 0;
    std::uint64_t _nextPairId = 0;
};

} // namespace Engine

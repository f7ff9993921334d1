#pragma once
#include "engine/Physics/ContactEvent.h"
#include "engine/Scene/Component.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Engine {

class ContactRecorder;

// Hands the recorded contacts to the components of both objects after the step: enter, stay
// (only to objects with a component that listens to stays, and only while the pair still
// touches) and exit. An object switched off gives its exits to the side still active; exits
// recorded in the step reach both sides even if a handler switches one of them off.
// @warning Handlers run game code: they may switch objects off or destroy them (whose exits then
// join the delivery), but must not step the world or deliver again themselves.
class ContactDelivery {
public:
    /// Delivers the events of `contacts`, which must outlive it.
    explicit ContactDelivery(ContactRecorder& contacts);

    /// Delivers every waiting event, and those that handlers cause meanwhile, then empties the
    /// queue.
    void Dispatch();
    /// Delivers exits of a collider about to be freed, which a later dispatch could not name any
    /// more: only objects that are active and staying hear them.
    void DeliverNow(const std::vector<ContactEvent>& exits);
    /// A collider about to be freed hands its waiting exits out now, while it can still be named.
    /// @warning Allocates a list of its exits.
    void DeliverPendingExitsOf(Collider& collider);

private:
    // What one delivery of a contact uses: kept between deliveries; one per level of nesting,
    // since a handler may cause another delivery (an object freed at once hands out its exits).
    struct Scratch {
        Collision Hit;
    };

    void Deliver(const ContactEvent& event, bool toA, bool onlyToActive);
    Scratch& EnterDelivery();
    void LeaveDelivery() { --_depth; }
    // The collision a non-trigger contact hands to `self`'s components.
    static void Fill(Collision& collision, const ContactEvent& event, bool toA, const Collider& self, Collider& other);
    static void Notify(Component& component, const ContactEvent& event, Collider& other, const Collision& collision);

    ContactRecorder& _contacts;
    std::vector<std::unique_ptr<Scratch>> _scratch;
    size_t _depth = 0;
};

} // namespace Engine

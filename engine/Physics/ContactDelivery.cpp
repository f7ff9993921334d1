#include "engine/Physics/ContactDelivery.h"

#include "engine/Core/Guard.h"
#include "engine/Physics/ContactRecorder.h"
#include "engine/Scene/GameObject.h"

namespace Engine {

ContactDelivery::ContactDelivery(ContactRecorder& contacts) : _contacts(contacts) {}

void ContactDelivery::Dispatch() {
    // Handlers may switch objects off, which appends their exits; those are delivered too.
    std::vector<ContactEvent>& events = _contacts.Events();
    for (size_t i = 0; i < events.size(); ++i) {
        ContactEvent event = std::move(events[i]);
        Deliver(event, true, false);
        Deliver(event, false, false);
    }
    events.clear();
}

// For a collider about to be freed, which a later dispatch could not name any more: only
// objects that are active and staying hear it (a scene being torn down hears nothing).
void ContactDelivery::DeliverNow(const std::vector<ContactEvent>& exits) {
    for (const ContactEvent& event : exits) {
        Deliver(event, true, true);
        Deliver(event, false, true);
    }
}

void ContactDelivery::DeliverPendingExitsOf(Collider& collider) {
    std::vector<ContactEvent> exits;
    for (ContactEvent& event : _contacts.Events()) {
        if (event.What != ContactEvent::Kind::Exit || (event.A.Get() != &collider && event.B.Get() != &collider)) continue;
        exits.push_back(event);
        event.ToA = event.ToB = false;
    }
    DeliverNow(exits);
}

ContactDelivery::Scratch& ContactDelivery::EnterDelivery() {
    if (_depth == _scratch.size()) _scratch.push_back(std::make_unique<Scratch>());
    return *_scratch[_depth++];
}

void ContactDelivery::Deliver(const ContactEvent& event, bool toA, bool onlyToActive) {
    if (!(toA ? event.ToA : event.ToB)) return;
    const ObjectRef<Collider>& selfRef = toA ? event.A : event.B;
    const ObjectRef<Collider>& otherRef = toA ? event.B : event.A;
    Collider* self = selfRef.Get();
    Collider* other = otherRef.Get();
    if (!self || !other) return;
    bool exit = event.What == ContactEvent::Kind::Exit;
    // Exits recorded in the step reach their side even if a handler has switched it off since.
    bool forced = exit && !onlyToActive;
    if (!forced && !self->IsActiveAndEnabled()) return;
    if (onlyToActive && self->Owner().IsDestroyRequested()) return;
    const bool stay = event.What == ContactEvent::Kind::Stay;
    if (stay && !_contacts.PairAlive(event)) return;

    // Straight over the object's list, without a copy: components are only taken out of it
    // at the end of the frame, or with the whole object, which the liveness of both sides
    // tells; those added by a handler hear from the next delivery on. Most touching pairs (an
    // enemy in another's senses) have no stay listener on either side: the collision is filled
    // in only for the first component that hears it.
    Scratch& scratch = EnterDelivery();
    bool filled = false;
    const size_t count = self->Owner().Components().size();
    for (size_t i = 0; i < count; ++i) {
        // A handler may have torn either side down (a scene switch).
        if (!otherRef || !selfRef) break;
        const auto& components = self->Owner().Components();
        if (i >= components.size()) break;
        Component* component = components[i].get();
        if (stay && component->ReachedBaseStayHook(event.Trigger)) continue;
        if (!(forced ? component->Enabled() : component->IsActiveAndEnabled())) continue;
        if (!filled) Fill(scratch.Hit, event, toA, *self, *other);
        filled = true;
        Notify(*component, event, *other, scratch.Hit);
    }
    LeaveDelivery();
}

void ContactDelivery::Fill(Collision& collision, const ContactEvent& event, bool toA, const Collider& self, Collider& other) {
    collision.Other = nullptr;
    collision.Normal = glm::vec3(0.0f);
    collision.Points.clear();
    if (event.Trigger) return;
    collision.Other = &other;
    // Each side's normal points from the other collider toward itself.
    const glm::vec2 normal = toA ? -event.Normal : event.Normal;
    collision.Normal = {normal.x, 0.0f, normal.y};
    const float height = event.PointCount > 0 ? self.GetTransform().Position().y : 0.0f;
    for (int i = 0; i < event.PointCount; ++i) collision.Points.emplace_back(event.Points[i].x, height, event.Points[i].y);
}

void ContactDelivery::Notify(Component& component, const ContactEvent& event, Collider& other, const Collision& collision) {
    switch (event.What) {
    case ContactEvent::Kind::Enter:
        if (event.Trigger) Contain("OnTriggerEnter", [&] { component.OnTriggerEnter(other); });
        else Contain("OnCollisionEnter", [&] { component.OnCollisionEnter(collision); });
        break;
    case ContactEvent::Kind::Stay:
        if (event.Trigger) Contain("OnTriggerStay", [&] { component.OnTriggerStay(other); });
        else Contain("OnCollisionStay", [&] { component.OnCollisionStay(collision); });
        break;
    case ContactEvent::Kind::Exit:
        if (event.Trigger) Contain("OnTriggerExit", [&] { component.OnTriggerExit(other); });
        else Contain("OnCollisionExit", [&] { component.OnCollisionExit(collision); });
        break;
    }
}

} // namespace Engine

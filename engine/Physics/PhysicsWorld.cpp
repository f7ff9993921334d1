#include "engine/Physics/PhysicsWorld.h"

#include "engine/Core/Guard.h"
#include "engine/Core/Log.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/ContactPairIndex.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Scene/GameObject.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <stdexcept>

namespace Engine {

namespace {

PhysicsWorld* g_current = nullptr;

constexpr float CONTACT_FRICTION = 0.0f;
constexpr float MIN_MASS = 0.0001f;
constexpr float MASS_TOLERANCE = 0.00001f;
constexpr size_t INITIAL_PAIRS = 512;

// Where a body stands on the plane. Box2D turns counter-clockwise from +x toward +z, a yaw turns
// +z toward +x, so the angle is the negated yaw.
struct Pose {
    float X = 0, Z = 0, Angle = 0;
    bool operator==(const Pose&) const = default;
};

Pose PoseOf(const Transform& transform) {
    glm::vec3 position = transform.Position();
    glm::vec3 forward = transform.Rotation() * glm::vec3(0, 0, 1);
    float yaw = (forward.x == 0 && forward.z == 0) ? 0.0f : std::atan2(forward.x, forward.z);
    return {position.x, position.z, -yaw};
}

Collider* ColliderOf(b2Fixture* fixture) { return reinterpret_cast<Collider*>(fixture->GetUserData().pointer); }

bool SameShapeKind(const b2Shape& shape, const Collider::Geometry& geometry) {
    return geometry.IsCircle == (shape.GetType() == b2Shape::e_circle);
}

void WriteShape(b2Shape& shape, const Collider::Geometry& geometry) {
    if (geometry.IsCircle) {
        auto& circle = static_cast<b2CircleShape&>(shape);
        circle.m_p.Set(geometry.CircleCenter.x, geometry.CircleCenter.y);
        circle.m_radius = geometry.Radius;
        return;
    }
    std::array<b2Vec2, Collider::Geometry::MAX_VERTICES> points;
    for (int i = 0; i < geometry.VertexCount; ++i) points[i].Set(geometry.Vertices[i].x, geometry.Vertices[i].y);
    static_cast<b2PolygonShape&>(shape).Set(points.data(), geometry.VertexCount);
}

enum class ContactKind { Enter, Stay, Exit };

// The world's contact filter judges pairs by the collision matrix of 32 layers, not by Box2D's 16
// category bits: the filter's category field carries the fixture's layer number instead.
b2Filter FilterOf(int layer) {
    b2Filter filter;
    filter.categoryBits = static_cast<uint16>(layer);
    return filter;
}

struct BodyRecord;

// One body's transform and the version of it that the simulation was last handed, kept side by
// side with the others' so that asking all of them is one walk through memory.
struct TransformWatch {
    const Transform* Node = nullptr;
    uint64_t Version = 0;
};

// One touching pair of fixtures, from its begin to its end.
struct Pair {
    Collider* A;
    Collider* B;
    b2Contact* Contact;
    uint64_t Id;
    uint64_t BeganAtStep;
    bool Trigger;
};

// A contact notification waiting for the end of the step. Its points sit in place, so that the
// buffer of events, once grown, takes every step without touching the heap.
struct ContactEvent {
    ContactEvent(ContactKind kind, const Pair& pair) : Kind(kind), Trigger(pair.Trigger), A(pair.A), B(pair.B) {}

    ContactKind Kind;
    bool Trigger;
    ObjectRef<Collider> A;
    ObjectRef<Collider> B;
    bool ToA = true;
    bool ToB = true;
    uint64_t PairId = 0;
    glm::vec2 Normal{0.0f}; // from A toward B
    int PointCount = 0;
    std::array<glm::vec2, b2_maxManifoldPoints> Points{};
};

struct BodyRecord {
    GameObject* Object = nullptr;
    b2Body* Body = nullptr;
    Rigidbody* Rigid = nullptr;
    // Its object's colliders and those of descendants that ride on it.
    std::vector<Collider*> Colliders;
    // The pose the simulation was last given or gave back.
    Pose Synced;
    // Place in the list of bodies, for removal without a search.
    size_t Index = 0;
};

BodyRecord* RecordOf(b2Body* body) { return reinterpret_cast<BodyRecord*>(body->GetUserData().pointer); }

// What one delivery of a contact uses: kept between deliveries; one per level of nesting, since a
// handler may cause another delivery (an object freed at once hands out its exits).
struct DeliveryScratch {
    Collision Hit;
};

} // namespace

struct PhysicsWorld::Impl : b2ContactListener, b2ContactFilter {
    // How far ahead the walks over every body fetch its record, and the objects of the records.
    static constexpr size_t RECORDS_AHEAD = 16;
    static constexpr size_t OBJECTS_AHEAD = 8;

    Impl() : World(b2Vec2(0.0f, 0.0f)) {
        World.SetAllowSleeping(false);
        World.SetContactListener(this);
        World.SetContactFilter(this);
        // Room for a busy scene from the start; they grow further if ever needed, then stay.
        Pairs.reserve(INITIAL_PAIRS);
        PairSlots.Reserve(INITIAL_PAIRS);
        Events.reserve(INITIAL_PAIRS * 2);
    }

    b2World World;
    std::vector<std::unique_ptr<BodyRecord>> Bodies;
    // Watches[i] watches the transform of Bodies[i].
    std::vector<TransformWatch> Watches;
    std::vector<Pair> Pairs;
    // Where each touching pair sits in `Pairs`.
    ContactPairIndex PairSlots;
    std::vector<ContactEvent> Events;
    std::vector<std::unique_ptr<DeliveryScratch>> Scratch;
    size_t DeliveryDepth = 0;
    std::vector<b2Fixture*> FoundFixtures;
    // Changes asked for while the simulation is locked, done once it is not.
    std::vector<std::function<void()>> Deferred;
    uint64_t StepCount = 0;
    // Bodies handed a pose since the last step began, and as many for the last step.
    size_t BodiesSynced = 0;
    size_t BodiesSyncedForLastStep = 0;
    // Whether queries may use the last sync: cleared at every boundary of the frame's parts.
    bool QueriesSynced = false;
    uint64_t NextPairId = 0;

    // --- Box2D callbacks: record only; nothing here may touch fixtures or run game code.

    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override {
        // The layers ride in the fixtures' own filters (see `FilterOf`), which Box2D has at hand.
        return !Physics::GetIgnoreLayerCollision(fixtureA->GetFilterData().categoryBits,
                                                 fixtureB->GetFilterData().categoryBits);
    }

    void BeginContact(b2Contact* contact) override {
        Collider* a = ColliderOf(contact->GetFixtureA());
        Collider* b = ColliderOf(contact->GetFixtureB());
        if (PairSlots.Find(a, b) != ContactPairIndex::NONE) return;
        bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
        PairSlots.Set(a, b, static_cast<uint32_t>(Pairs.size()));
        Pairs.push_back({a, b, contact, ++NextPairId, StepCount, trigger});
        QueueEvent(ContactKind::Enter, Pairs.back());
    }

    void EndContact(b2Contact* contact) override {
        uint32_t slot = PairSlots.Find(ColliderOf(contact->GetFixtureA()), ColliderOf(contact->GetFixtureB()));
        if (slot == ContactPairIndex::NONE) return;
        QueueEvent(ContactKind::Exit, Pairs[slot]).PointCount = 0;
        RemovePair(slot);
    }

    // --- Contact bookkeeping

    void RemovePair(uint32_t slot) {
        PairSlots.Erase(Pairs[slot].A, Pairs[slot].B);
        if (slot + 1 != Pairs.size()) {
            Pairs[slot] = Pairs.back();
            PairSlots.Set(Pairs[slot].A, Pairs[slot].B, slot);
        }
        Pairs.pop_back();
    }

    bool PairAlive(const ContactEvent& event) const {
        uint32_t slot = PairSlots.Find(event.A.Get(), event.B.Get());
        return slot != ContactPairIndex::NONE && Pairs[slot].Id == event.PairId;
    }

    ContactEvent& QueueEvent(ContactKind kind, const Pair& pair) {
        ContactEvent& event = Events.emplace_back(kind, pair);
        event.PairId = pair.Id;
        if (pair.Trigger || !pair.Contact) return event;
        int count = pair.Contact->GetManifold()->pointCount;
        if (count == 0) return event;
        b2WorldManifold manifold;
        pair.Contact->GetWorldManifold(&manifold);
        event.Normal = {manifold.normal.x, manifold.normal.y};
        event.PointCount = count;
        for (int i = 0; i < count; ++i) event.Points[i] = {manifold.points[i].x, manifold.points[i].y};
        return event;
    }

    void QueueStays() {
        for (const Pair& pair : Pairs) {
            if (pair.BeganAtStep < StepCount) QueueEvent(ContactKind::Stay, pair);
        }
    }

    // Ends every pair of a collider that leaves the simulation, found through its body's contacts.
    // Its own object hears of it only while it is still active (its collider alone was switched off).
    void EndPairsOf(Collider& collider, bool toSelf, std::vector<ContactEvent>& exits) {
        b2Fixture* fixture = collider._fixture;
        for (b2ContactEdge* edge = fixture->GetBody()->GetContactList(); edge; edge = edge->next) {
            b2Contact* contact = edge->contact;
            if (contact->GetFixtureA() != fixture && contact->GetFixtureB() != fixture) continue;
            uint32_t slot = PairSlots.Find(ColliderOf(contact->GetFixtureA()), ColliderOf(contact->GetFixtureB()));
            if (slot == ContactPairIndex::NONE) continue;
            const Pair& pair = Pairs[slot];
            ContactEvent& event = exits.emplace_back(ContactKind::Exit, pair);
            event.ToA = pair.A == &collider ? toSelf : true;
            event.ToB = pair.B == &collider ? toSelf : true;
            RemovePair(slot);
        }
    }

    // --- Dispatch after the step

    void Dispatch() {
        // Handlers may switch objects off, which appends their exits; those are delivered too.
        for (size_t i = 0; i < Events.size(); ++i) {
            ContactEvent event = std::move(Events[i]);
            Deliver(event, true, false);
            Deliver(event, false, false);
        }
        Events.clear();
    }

    // For a collider about to be freed, which a later dispatch could not name any more: only
    // objects that are active and staying hear it (a scene being torn down hears nothing).
    void DeliverNow(const std::vector<ContactEvent>& exits) {
        for (const ContactEvent& event : exits) {
            Deliver(event, true, true);
            Deliver(event, false, true);
        }
    }

    // A collider about to be freed hands its waiting exits out now, while it can still be named.
    void DeliverPendingExitsOf(Collider& collider) {
        std::vector<ContactEvent> exits;
        for (ContactEvent& event : Events) {
            if (event.Kind != ContactKind::Exit || (event.A.Get() != &collider && event.B.Get() != &collider)) continue;
            exits.push_back(event);
            event.ToA = event.ToB = false;
        }
        DeliverNow(exits);
    }

    DeliveryScratch& EnterDelivery() {
        if (DeliveryDepth == Scratch.size()) Scratch.push_back(std::make_unique<DeliveryScratch>());
        return *Scratch[DeliveryDepth++];
    }

    void LeaveDelivery() { --DeliveryDepth; }

    void Deliver(const ContactEvent& event, bool toA, bool onlyToActive) {
        if (!(toA ? event.ToA : event.ToB)) return;
        const ObjectRef<Collider>& selfRef = toA ? event.A : event.B;
        const ObjectRef<Collider>& otherRef = toA ? event.B : event.A;
        Collider* self = selfRef.Get();
        Collider* other = otherRef.Get();
        if (!self || !other) return;
        bool exit = event.Kind == ContactKind::Exit;
        // Exits recorded in the step reach their side even if a handler has switched it off since.
        bool forced = exit && !onlyToActive;
        if (!forced && !self->IsActiveAndEnabled()) return;
        if (onlyToActive && self->Owner().IsDestroyRequested()) return;
        bool stay = event.Kind == ContactKind::Stay;
        if (stay && (!HearsStays(self->Owner(), event.Trigger) || !PairAlive(event))) return;

        DeliveryScratch& scratch = EnterDelivery();
        Collision& collision = scratch.Hit;
        collision.Other = nullptr;
        collision.Normal = glm::vec3(0.0f);
        collision.Points.clear();
        if (!event.Trigger) {
            collision.Other = other;
            // Each side's normal points from the other collider toward itself.
            glm::vec2 normal = toA ? -event.Normal : event.Normal;
            collision.Normal = {normal.x, 0.0f, normal.y};
            float height = event.PointCount > 0 ? self->GetTransform().Position().y : 0.0f;
            for (int i = 0; i < event.PointCount; ++i) {
                collision.Points.emplace_back(event.Points[i].x, height, event.Points[i].y);
            }
        }

        // Straight over the object's list, without a copy: components are only taken out of it
        // at the end of the frame, or with the whole object, which the liveness of both sides
        // tells; those added by a handler hear from the next delivery on.
        const size_t count = self->Owner().Components().size();
        for (size_t i = 0; i < count; ++i) {
            // A handler may have torn either side down (a scene switch).
            if (!otherRef || !selfRef) break;
            const auto& components = self->Owner().Components();
            if (i >= components.size()) break;
            Component* component = components[i].get();
            if (!(forced ? component->Enabled() : component->IsActiveAndEnabled())) continue;
            if (stay && component->ReachedBaseStayHook(event.Trigger)) continue;
            Notify(*component, event, *other, collision);
        }
        LeaveDelivery();
    }

    // Whether a component of the object may listen to stays of this kind. Most touching pairs
    // (an enemy in another's senses) have none on either side, and telling so first spares the
    // delivery its list of components and its collision.
    static bool HearsStays(const GameObject& object, bool trigger) {
        for (const auto& component : object.Components()) {
            if (!component->ReachedBaseStayHook(trigger)) return true;
        }
        return false;
    }

    static void Notify(Component& component, const ContactEvent& event, Collider& other, const Collision& collision) {
        switch (event.Kind) {
        case ContactKind::Enter:
            if (event.Trigger) Contain("OnTriggerEnter", [&] { component.OnTriggerEnter(other); });
            else Contain("OnCollisionEnter", [&] { component.OnCollisionEnter(collision); });
            break;
        case ContactKind::Stay:
            if (event.Trigger) Contain("OnTriggerStay", [&] { component.OnTriggerStay(other); });
            else Contain("OnCollisionStay", [&] { component.OnCollisionStay(collision); });
            break;
        case ContactKind::Exit:
            if (event.Trigger) Contain("OnTriggerExit", [&] { component.OnTriggerExit(other); });
            else Contain("OnCollisionExit", [&] { component.OnCollisionExit(collision); });
            break;
        }
    }

    // --- Bodies

    // The object whose body a collider of `object` belongs to: its own, unless it has no rigid
    // body and the nearest ancestor with one has it on.
    static GameObject& HostOf(GameObject& object) {
        if (object.GetComponent<Rigidbody>()) return object;
        for (Transform* node = object.GetTransform().Parent(); node; node = node->Parent()) {
            auto* rigidbody = node->Owner().GetComponent<Rigidbody>();
            if (!rigidbody) continue;
            return rigidbody->IsActiveAndEnabled() ? node->Owner() : object;
        }
        return object;
    }

    // An object's body is reached through its rigid body or any of its own colliders in the
    // simulation.
    static BodyRecord* FindBody(const GameObject& object) {
        for (const auto& component : object.Components()) {
            if (auto* rigidbody = dynamic_cast<Rigidbody*>(component.get()); rigidbody && rigidbody->_host) {
                return RecordOf(rigidbody->_host);
            }
            auto* collider = dynamic_cast<Collider*>(component.get());
            if (!collider || !collider->_fixture) continue;
            BodyRecord* record = RecordOf(collider->_fixture->GetBody());
            if (record->Object == &object) return record;
        }
        return nullptr;
    }

    BodyRecord& CreateBody(GameObject& object) {
        const Transform& transform = object.GetTransform();
        Pose pose = PoseOf(transform);
        b2BodyDef definition;
        definition.type = b2_staticBody;
        definition.position.Set(pose.X, pose.Z);
        definition.angle = pose.Angle;
        auto record = std::make_unique<BodyRecord>();
        record->Object = &object;
        record->Body = World.CreateBody(&definition);
        record->Synced = pose;
        record->Index = Bodies.size();
        record->Body->GetUserData().pointer = reinterpret_cast<uintptr_t>(record.get());
        Watches.push_back({&transform, transform.WorldVersion()});
        Bodies.push_back(std::move(record));
        BodyRecord& created = *Bodies.back();
        auto* rigidbody = object.GetComponent<Rigidbody>();
        if (rigidbody) rigidbody->_host = created.Body;
        if (rigidbody && rigidbody->IsActiveAndEnabled()) Bind(created, *rigidbody);
        return created;
    }

    void DestroyBody(BodyRecord& record) {
        if (record.Rigid) Unbind(record);
        if (auto* rigidbody = record.Object->GetComponent<Rigidbody>(); rigidbody && rigidbody->_host == record.Body) {
            rigidbody->_host = nullptr;
        }
        World.DestroyBody(record.Body);
        size_t index = record.Index;
        if (index + 1 != Bodies.size()) {
            std::swap(Bodies[index], Bodies.back());
            std::swap(Watches[index], Watches.back());
            Bodies[index]->Index = index;
        }
        Bodies.pop_back();
        Watches.pop_back();
    }

    void Bind(BodyRecord& record, Rigidbody& rigidbody) {
        record.Rigid = &rigidbody;
        rigidbody._body = record.Body;
        rigidbody._applied.reset();
        ApplySettings(record);
        record.Body->SetLinearVelocity(b2Vec2(rigidbody._velocity.x, rigidbody._velocity.y));
    }

    void Unbind(BodyRecord& record) {
        b2Vec2 velocity = record.Body->GetLinearVelocity();
        record.Rigid->_velocity = {velocity.x, velocity.y};
        record.Rigid->_body = nullptr;
        record.Rigid = nullptr;
    }

    void ApplySettings(BodyRecord& record) {
        Rigidbody& rigidbody = *record.Rigid;
        // What it was last given, kept on the component: a body whose settings stay as they were
        // is not visited at all.
        const Rigidbody::Settings settings{rigidbody.IsKinematic, rigidbody.FixedRotation, rigidbody.LinearDamping,
                                           rigidbody.Mass};
        if (rigidbody._applied == settings) return;
        rigidbody._applied = settings;
        b2Body& body = *record.Body;
        b2BodyType type = rigidbody.IsKinematic ? b2_kinematicBody : b2_dynamicBody;
        if (body.GetType() != type) body.SetType(type);
        if (body.IsFixedRotation() != rigidbody.FixedRotation) body.SetFixedRotation(rigidbody.FixedRotation);
        if (body.GetLinearDamping() != rigidbody.LinearDamping) body.SetLinearDamping(rigidbody.LinearDamping);
        if (type == b2_dynamicBody && std::abs(body.GetMass() - std::max(rigidbody.Mass, MIN_MASS)) > MASS_TOLERANCE) {
            ApplyMass(record);
        }
    }

    // The shapes give the centre and the spread of the mass; the rigid body gives its amount.
    void ApplyMass(BodyRecord& record) {
        b2Body& body = *record.Body;
        if (body.GetType() != b2_dynamicBody || !record.Rigid) return;
        body.ResetMassData();
        b2MassData data;
        body.GetMassData(&data);
        float mass = std::max(record.Rigid->Mass, MIN_MASS);
        if (data.mass > 0) data.I *= mass / data.mass;
        data.mass = mass;
        body.SetMassData(&data);
    }

    // --- Fixtures

    void CreateFixture(BodyRecord& record, Collider& collider) {
        Place(record, collider);
        Collider::Geometry geometry = Placed(collider, collider.ComputeGeometry(collider._lossyScale));
        b2CircleShape circle;
        b2PolygonShape polygon;
        b2Shape& shape = geometry.IsCircle ? static_cast<b2Shape&>(circle) : static_cast<b2Shape&>(polygon);
        WriteShape(shape, geometry);

        b2FixtureDef definition;
        definition.shape = &shape;
        // A trigger riding on another object's body weighs nothing: it must not move the body's
        // centre of mass.
        const bool riding = &collider.Owner() != record.Object;
        definition.density = riding && collider.IsTrigger ? 0.0f : 1.0f;
        definition.friction = CONTACT_FRICTION;
        definition.isSensor = collider.IsTrigger;
        definition.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
        collider._filterLayer = collider.Owner().Layer();
        definition.filter = FilterOf(collider._filterLayer);
        collider._appliedTrigger = collider.IsTrigger;
        collider._appliedGeometry = geometry;
        collider._fixture = record.Body->CreateFixture(&definition);
    }

    // Brings one collider's layer, trigger flag and size up to date. True when the shape changed;
    // `refiltered` is set when its pairs must be judged again.
    bool SyncCollider(BodyRecord& record, Collider& collider, const glm::vec3& lossyScale, bool& refiltered) {
        b2Fixture& fixture = *collider._fixture;
        const int layer = collider.Owner().Layer();
        if (collider._filterLayer != layer) {
            collider._filterLayer = layer;
            fixture.SetFilterData(FilterOf(layer));
            refiltered = true;
        }
        if (collider._appliedTrigger != collider.IsTrigger) {
            collider._appliedTrigger = collider.IsTrigger;
            fixture.SetSensor(collider.IsTrigger);
        }
        if (&collider.Owner() == record.Object) {
            collider._lossyScale = lossyScale;
        } else if (collider._placedVersion != collider.GetTransform().WorldVersion()) {
            Place(record, collider);
        }
        Collider::Geometry geometry = Placed(collider, collider.ComputeGeometry(collider._lossyScale));
        if (geometry == collider._appliedGeometry) return false;
        collider._appliedGeometry = geometry;
        if (SameShapeKind(*fixture.GetShape(), geometry)) {
            // Resized in place: its contacts carry on.
            WriteShape(*fixture.GetShape(), geometry);
        } else {
            record.Body->DestroyFixture(&fixture);
            CreateFixture(record, collider);
        }
        return true;
    }

    // Where a collider sits in its body's frame, and its scale. One on the body's own object sits
    // at the body's origin; one riding on an ancestor's body sits where the local placements
    // between them put it, read from local values alone, so that a body that merely moved gives
    // the very same numbers and leaves the shape alone.
    static void Place(const BodyRecord& record, Collider& collider) {
        const Transform& transform = collider.GetTransform();
        collider._placedVersion = transform.WorldVersion();
        collider._lossyScale = transform.LossyScale();
        collider._offset = glm::vec2(0.0f);
        collider._angle = 0.0f;
        if (&collider.Owner() == record.Object) return;
        glm::vec3 position = transform.LocalPosition;
        glm::quat rotation = transform.LocalRotation;
        const Transform* body = &record.Object->GetTransform();
        for (const Transform* node = transform.Parent(); node && node != body; node = node->Parent()) {
            position = node->LocalPosition + node->LocalRotation * (node->LocalScale * position);
            rotation = node->LocalRotation * rotation;
        }
        // The body's frame on the plane is its object's local x and z, scaled as the object is.
        const glm::vec3& bodyScale = body->LossyScale();
        collider._offset = {position.x * bodyScale.x, position.z * bodyScale.z};
        glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
        collider._angle = (forward.x == 0 && forward.z == 0) ? 0.0f : -std::atan2(forward.x, forward.z);
    }

    // The collider's outline moved from its own frame into its body's.
    static Collider::Geometry Placed(const Collider& collider, Collider::Geometry geometry) {
        if (collider._offset == glm::vec2(0.0f) && collider._angle == 0.0f) return geometry;
        const float c = std::cos(collider._angle), s = std::sin(collider._angle);
        auto place = [&](const glm::vec2& p) { return collider._offset + glm::vec2(c * p.x - s * p.y, s * p.x + c * p.y); };
        geometry.CircleCenter = place(geometry.CircleCenter);
        for (int i = 0; i < geometry.VertexCount; ++i) geometry.Vertices[i] = place(geometry.Vertices[i]);
        return geometry;
    }

    // Hands the body its pose when its transform's version moved since the last hand-over;
    // `everything` brings its settings and its colliders up to date too (before a step).
    void SyncBody(BodyRecord& record, bool everything) {
        const Transform& transform = record.Object->GetTransform();
        bool moved = false;
        TransformWatch& watch = Watches[record.Index];
        const uint64_t version = transform.WorldVersion();
        const bool stale = version != watch.Version;
        if (stale) {
            Pose pose = PoseOf(transform);
            moved = pose != record.Synced;
            record.Synced = pose;
            watch.Version = version;
        }
        if (!stale && !everything) return;
        if (record.Rigid) ApplySettings(record);
        const glm::vec3& lossyScale = transform.LossyScale();
        bool reshaped = false, refiltered = false;
        for (Collider* collider : record.Colliders) reshaped |= SyncCollider(record, *collider, lossyScale, refiltered);
        // Setting the transform also refreshes the broad phase after a resize or a refilter, so
        // that new pairs are looked for at the start of the next step, not at its end.
        if (moved || reshaped || refiltered) {
            record.Body->SetTransform(b2Vec2(record.Synced.X, record.Synced.Z), record.Synced.Angle);
            ++BodiesSynced;
        }
        if (reshaped) ApplyMass(record);
    }

    void PullBack() {
        // As in the sync: the records and what they point at are fetched ahead of the walk.
        const size_t count = Bodies.size();
        for (size_t i = 0; i < count; ++i) {
            if (i + RECORDS_AHEAD < count) __builtin_prefetch(Bodies[i + RECORDS_AHEAD].get());
            if (i + OBJECTS_AHEAD < count) {
                const BodyRecord& ahead = *Bodies[i + OBJECTS_AHEAD];
                if (ahead.Rigid) {
                    __builtin_prefetch(&ahead.Object->GetTransform());
                    __builtin_prefetch(ahead.Body);
                }
            }
            const auto& record = Bodies[i];
            if (!record->Rigid) continue;
            Transform& transform = record->Object->GetTransform();
            b2Vec2 simulated = record->Body->GetPosition();
            const float angle = record->Rigid->FixedRotation ? record->Synced.Angle : record->Body->GetAngle();
            // Only the turn the body made in the step is added, about the world's up: a tilt stays.
            const bool turned = angle != record->Synced.Angle;
            const glm::quat turn = glm::angleAxis(record->Synced.Angle - angle, glm::vec3(0, 1, 0));
            if (!transform.Parent()) {
                transform.LocalPosition.x = simulated.x;
                transform.LocalPosition.z = simulated.y;
                if (turned) transform.LocalRotation = turn * transform.LocalRotation;
            } else {
                glm::vec3 position = transform.Position();
                position.x = simulated.x;
                position.z = simulated.y;
                transform.SetPosition(position);
                if (turned) transform.SetRotation(turn * transform.Rotation());
            }
            // The transform now says what the body says.
            record->Synced = {simulated.x, simulated.y, angle};
            Watches[record->Index].Version = transform.WorldVersion();
        }
    }

    void RunDeferred() {
        if (Deferred.empty()) return;
        auto deferred = std::move(Deferred);
        Deferred.clear();
        for (auto& action : deferred) action();
    }

    // Never true while game code runs (the callbacks above only record), but a change asked for
    // inside the step would make Box2D assert, so it waits.
    template <typename T>
    bool DeferWhileLocked(T& component, void (PhysicsWorld::*change)(T&), PhysicsWorld& world) {
        if (!World.IsLocked()) return false;
        ObjectRef<T> reference(component);
        Deferred.push_back([reference, change, &world] {
            if (T* target = reference.Get()) (world.*change)(*target);
        });
        return true;
    }

    // Pairs already touching on changed layers are judged again at the next step.
    void Refilter(bool (*affected)(int layer, int a, int b), int a, int b) {
        for (const auto& record : Bodies) {
            bool any = false;
            for (Collider* collider : record->Colliders) {
                if (!affected(collider->_filterLayer, a, b)) continue;
                collider->_fixture->Refilter();
                any = true;
            }
            if (any) record->Body->SetTransform(record->Body->GetPosition(), record->Body->GetAngle());
        }
    }
};

// --- PhysicsWorld

PhysicsWorld::PhysicsWorld() {
    if (g_current) throw std::logic_error("Only one physics world may exist at a time");
    _impl = std::make_unique<Impl>();
    g_current = this;
}

PhysicsWorld::~PhysicsWorld() {
    // Components outlive the world in some teardowns: leave them pointing at nothing.
    for (const auto& record : _impl->Bodies) {
        if (record->Rigid) _impl->Unbind(*record);
        if (auto* rigidbody = record->Object->GetComponent<Rigidbody>()) rigidbody->_host = nullptr;
        for (Collider* collider : record->Colliders) collider->_fixture = nullptr;
    }
    _impl->World.SetContactListener(nullptr);
    g_current = nullptr;
}

PhysicsWorld& PhysicsWorld::Current() {
    if (!g_current) throw std::logic_error("No physics world is running");
    return *g_current;
}

bool PhysicsWorld::HasCurrent() { return g_current != nullptr; }

void PhysicsWorld::OnFixedStep(float step) {
    SyncTransforms();
    _impl->BodiesSyncedForLastStep = _impl->BodiesSynced;
    _impl->BodiesSynced = 0;
    ++_impl->StepCount;
    _impl->World.Step(step, VELOCITY_ITERATIONS, POSITION_ITERATIONS);
    _impl->RunDeferred();
    _impl->PullBack();
    _impl->QueueStays();
    _impl->Dispatch();
    ExpireQuerySync();
}

size_t PhysicsWorld::BodiesSyncedForLastStep() const { return _impl->BodiesSyncedForLastStep; }
size_t PhysicsWorld::TouchingPairCount() const { return _impl->Pairs.size(); }

void PhysicsWorld::OnInput() { ExpireQuerySync(); }
void PhysicsWorld::OnUpdate() { ExpireQuerySync(); }
void PhysicsWorld::OnLateUpdate() { ExpireQuerySync(); }
void PhysicsWorld::ExpireQuerySync() { _impl->QueriesSynced = false; }

void PhysicsWorld::SyncTransforms() {
    _impl->RunDeferred();
    // Every body is asked every step, and its record, object and colliders lie all over memory:
    // asking for the records further ahead, and for the objects of those a little ahead, keeps
    // the walk from waiting on each in turn.
    // In stages, each a little nearer: the record, its list of colliders, the colliders and the
    // object, then the colliders' own objects (a sense or an aura rides on its enemy's body).
    constexpr size_t RECORDS_AHEAD = Impl::RECORDS_AHEAD, OBJECTS_AHEAD = Impl::OBJECTS_AHEAD;
    constexpr size_t LISTS_AHEAD = (RECORDS_AHEAD + OBJECTS_AHEAD) / 2, OWNERS_AHEAD = OBJECTS_AHEAD / 2;
    auto& bodies = _impl->Bodies;
    const size_t count = bodies.size();
    for (size_t i = 0; i < count; ++i) {
        if (i + RECORDS_AHEAD < count) __builtin_prefetch(bodies[i + RECORDS_AHEAD].get());
        if (i + LISTS_AHEAD < count) __builtin_prefetch(bodies[i + LISTS_AHEAD]->Colliders.data());
        if (i + OBJECTS_AHEAD < count) {
            const BodyRecord& ahead = *bodies[i + OBJECTS_AHEAD];
            __builtin_prefetch(&ahead.Object->GetTransform());
            // Its layer, read for every collider, sits beside its list of components.
            __builtin_prefetch(&ahead.Object->Components());
            for (const Collider* collider : ahead.Colliders) __builtin_prefetch(collider);
            if (ahead.Rigid) __builtin_prefetch(ahead.Rigid);
        }
        if (i + OWNERS_AHEAD < count) {
            for (const Collider* collider : bodies[i + OWNERS_AHEAD]->Colliders) {
                const GameObject& owner = collider->Owner();
                if (&owner == bodies[i + OWNERS_AHEAD]->Object) continue;
                __builtin_prefetch(&owner.Components());
                __builtin_prefetch(&owner.GetTransform());
            }
        }
        _impl->SyncBody(*bodies[i], true);
    }
    _impl->QueriesSynced = true;
}

void PhysicsWorld::SyncMovedBodies() {
    _impl->RunDeferred();
    if (_impl->QueriesSynced) return;
    _impl->QueriesSynced = true;
    // By index: a sync never adds or removes bodies. The transforms lie all over memory; asking
    // for the ones a few bodies ahead keeps the walk from waiting on each in turn.
    constexpr size_t AHEAD = 16;
    auto& watches = _impl->Watches;
    const size_t count = watches.size();
    for (size_t i = 0; i < count; ++i) {
        if (i + AHEAD < count) __builtin_prefetch(watches[i + AHEAD].Node);
        if (watches[i].Node->WorldVersion() != watches[i].Version) _impl->SyncBody(*_impl->Bodies[i], false);
    }
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    Physics::IgnoreLayerCollision(layerA, layerB, ignore);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    return Physics::GetIgnoreLayerCollision(layerA, layerB);
}

void PhysicsWorld::RefilterAll() {
    _impl->Refilter([](int, int, int) { return true; }, 0, 0);
}

void PhysicsWorld::RefilterLayers(int layerA, int layerB) {
    _impl->Refilter([](int layer, int a, int b) { return layer == a || layer == b; }, layerA, layerB);
}

void PhysicsWorld::Attach(Collider& collider) {
    if (collider._fixture || _impl->DeferWhileLocked<Collider>(collider, &PhysicsWorld::Attach, *this)) return;
    GameObject& host = Impl::HostOf(collider.Owner());
    BodyRecord* record = _impl->FindBody(host);
    if (!record) record = &_impl->CreateBody(host);
    _impl->CreateFixture(*record, collider);
    record->Colliders.push_back(&collider);
    _impl->ApplyMass(*record);
}

void PhysicsWorld::Detach(Collider& collider) {
    if (!collider._fixture || _impl->DeferWhileLocked<Collider>(collider, &PhysicsWorld::Detach, *this)) return;
    GameObject& owner = collider.Owner();
    BodyRecord* record = RecordOf(collider._fixture->GetBody());
    bool dying = owner.IsDestroyRequested();
    // Exits of an object that stays go out with the next dispatch; those of one about to be freed
    // go out now.
    std::vector<ContactEvent> dyingExits;
    _impl->EndPairsOf(collider, owner.ActiveInHierarchy() && !dying, dying ? dyingExits : _impl->Events);
    record->Body->DestroyFixture(collider._fixture);
    collider._fixture = nullptr;
    std::erase(record->Colliders, &collider);
    if (record->Colliders.empty()) _impl->DestroyBody(*record);
    else _impl->ApplyMass(*record);

    if (dying) _impl->DeliverNow(dyingExits);
}

void PhysicsWorld::Forget(Collider& collider) {
    if (collider._fixture) Detach(collider);
    _impl->DeliverPendingExitsOf(collider);
}

void PhysicsWorld::Attach(Rigidbody& rigidbody) {
    if (rigidbody._body || _impl->DeferWhileLocked<Rigidbody>(rigidbody, &PhysicsWorld::Attach, *this)) return;
    // Without colliders there is nothing to simulate; the first collider makes the body.
    if (BodyRecord* record = _impl->FindBody(rigidbody.Owner())) _impl->Bind(*record, rigidbody);
}

void PhysicsWorld::Detach(Rigidbody& rigidbody) {
    if (!rigidbody._body || _impl->DeferWhileLocked<Rigidbody>(rigidbody, &PhysicsWorld::Detach, *this)) return;
    GameObject& owner = rigidbody.Owner();
    BodyRecord* record = RecordOf(rigidbody._body);
    _impl->Unbind(*record);
    // An object that stays on keeps its colliders as a static body; one going off loses them next.
    if (owner.ActiveInHierarchy() && !owner.IsDestroyRequested()) record->Body->SetType(b2_staticBody);
}

void PhysicsWorld::ApplySettings(Rigidbody& rigidbody) {
    if (!rigidbody._body || _impl->World.IsLocked()) return;
    _impl->ApplySettings(*RecordOf(rigidbody._body));
}

// --- Queries

namespace {

class ClosestRayHit : public b2RayCastCallback {
public:
    explicit ClosestRayHit(uint32_t mask) : _mask(mask) {}

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        Collider* collider = ColliderOf(fixture);
        if (!Physics::LayerInMask(collider->Owner().Layer(), _mask)) return -1.0f;
        Hit = collider;
        Point = point;
        Normal = normal;
        Fraction = fraction;
        return fraction;
    }

    Collider* Hit = nullptr;
    b2Vec2 Point{0, 0};
    b2Vec2 Normal{0, 0};
    float Fraction = 1.0f;

private:
    uint32_t _mask;
};

class FixturesInBox : public b2QueryCallback {
public:
    explicit FixturesInBox(std::vector<b2Fixture*>& found) : Found(found) { Found.clear(); }
    bool ReportFixture(b2Fixture* fixture) override {
        Found.push_back(fixture);
        return true;
    }
    std::vector<b2Fixture*>& Found;
};

} // namespace

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                           RaycastHit& hit) {
    glm::vec2 planar{direction.x, direction.z};
    float length = glm::length(planar);
    // Box2D asserts on a ray without length.
    if (!(length > 1e-6f) || !(maxDistance > 0) || !std::isfinite(length)) return false;
    if (!std::isfinite(origin.x) || !std::isfinite(origin.z)) return false;
    float distance = std::min(maxDistance, MAX_RAY_DISTANCE);
    b2Vec2 start(origin.x, origin.z);
    b2Vec2 end = start + distance * b2Vec2(planar.x / length, planar.y / length);
    if (b2DistanceSquared(start, end) <= 0) return false;

    SyncMovedBodies();
    ClosestRayHit callback(layerMask);
    _impl->World.RayCast(&callback, start, end);
    if (!callback.Hit) return false;
    hit.Collider = callback.Hit;
    hit.Point = {callback.Point.x, origin.y, callback.Point.y};
    hit.Normal = {callback.Normal.x, 0.0f, callback.Normal.y};
    hit.Distance = callback.Fraction * distance;
    return true;
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                                uint32_t layerMask) {
    SyncMovedBodies();
    float halfX = std::abs(halfExtents.x), halfZ = std::abs(halfExtents.z);
    b2PolygonShape box;
    box.SetAsBox(halfX, halfZ);
    // No skin on the query itself: only real overlaps count.
    box.m_radius = 0.0f;
    b2Transform placement(b2Vec2(center.x, center.z), b2Rot(0.0f));

    FixturesInBox query(_impl->FoundFixtures);
    b2AABB bounds;
    bounds.lowerBound.Set(center.x - halfX, center.z - halfZ);
    bounds.upperBound.Set(center.x + halfX, center.z + halfZ);
    _impl->World.QueryAABB(&query, bounds);

    std::vector<Collider*> result;
    for (b2Fixture* fixture : query.Found) {
        Collider* collider = ColliderOf(fixture);
        if (!Physics::LayerInMask(collider->Owner().Layer(), layerMask)) continue;
        if (b2TestOverlap(&box, 0, fixture->GetShape(), 0, placement, fixture->GetBody()->GetTransform())) {
            result.push_back(collider);
        }
    }
    return result;
}

} // namespace Engine

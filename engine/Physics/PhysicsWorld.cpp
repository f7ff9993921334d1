#include "engine/Physics/PhysicsWorld.h"

#include "engine/App/Application.h"
#include "engine/Core/Guard.h"
#include "engine/Core/Log.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Scene/GameObject.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <stdexcept>

namespace Engine {

namespace {

PhysicsWorld* g_current = nullptr;

constexpr float CONTACT_FRICTION = 0.0f;
constexpr float MIN_MASS = 0.0001f;
constexpr float MASS_TOLERANCE = 0.00001f;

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

// One touching pair of fixtures, from its begin to its end.
struct Pair {
    Collider* A;
    Collider* B;
    b2Contact* Contact;
    uint64_t Id;
    uint64_t BeganAtStep;
    bool Trigger;
};

// A contact notification waiting for the end of the step.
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
    std::vector<glm::vec2> Points;
};

struct BodyRecord {
    GameObject* Object = nullptr;
    b2Body* Body = nullptr;
    Rigidbody* Rigid = nullptr;
    std::vector<Collider*> Colliders;
    Pose Synced;
};

} // namespace

struct PhysicsWorld::Impl : b2ContactListener, b2ContactFilter {
    Impl() : World(b2Vec2(0.0f, 0.0f)) {
        World.SetAllowSleeping(false);
        World.SetContactListener(this);
        World.SetContactFilter(this);
        Masks.fill(Physics::ALL_LAYERS);
        for (auto [a, b] : Physics::DefaultIgnoredLayerPairs()) SetIgnored(a, b, true);
    }

    b2World World;
    std::vector<std::unique_ptr<BodyRecord>> Bodies;
    std::vector<Pair> Pairs;
    std::vector<ContactEvent> Events;
    // Changes asked for while the simulation is locked, done once it is not.
    std::vector<std::function<void()>> Deferred;
    std::array<uint32_t, Physics::LAYER_COUNT> Masks{};
    uint64_t StepCount = 0;
    uint64_t NextPairId = 0;

    static bool ValidLayer(int layer) { return layer >= 0 && layer < Physics::LAYER_COUNT; }

    void SetIgnored(int a, int b, bool ignore) {
        uint32_t bitA = 1u << a, bitB = 1u << b;
        Masks[a] = ignore ? (Masks[a] & ~bitB) : (Masks[a] | bitB);
        Masks[b] = ignore ? (Masks[b] & ~bitA) : (Masks[b] | bitA);
    }

    bool LayersCollide(int a, int b) const {
        if (!ValidLayer(a) || !ValidLayer(b)) return true;
        return (Masks[a] >> b) & 1u;
    }

    // --- Box2D callbacks: record only; nothing here may touch fixtures or run game code.

    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override {
        return LayersCollide(ColliderOf(fixtureA)->_filterLayer, ColliderOf(fixtureB)->_filterLayer);
    }

    void BeginContact(b2Contact* contact) override {
        Collider* a = ColliderOf(contact->GetFixtureA());
        Collider* b = ColliderOf(contact->GetFixtureB());
        if (FindPair(*a, *b) != Pairs.end()) return;
        bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
        Pairs.push_back({a, b, contact, ++NextPairId, StepCount, trigger});
        Events.push_back(MakeEvent(ContactKind::Enter, Pairs.back()));
    }

    void EndContact(b2Contact* contact) override {
        auto pair = FindPair(*ColliderOf(contact->GetFixtureA()), *ColliderOf(contact->GetFixtureB()));
        if (pair == Pairs.end()) return;
        ContactEvent event = MakeEvent(ContactKind::Exit, *pair);
        event.Points.clear();
        Events.push_back(std::move(event));
        Pairs.erase(pair);
    }

    // --- Contact bookkeeping

    std::vector<Pair>::iterator FindPair(const Collider& a, const Collider& b) {
        return std::find_if(Pairs.begin(), Pairs.end(), [&](const Pair& pair) {
            return (pair.A == &a && pair.B == &b) || (pair.A == &b && pair.B == &a);
        });
    }

    bool PairAlive(uint64_t id) const {
        return std::any_of(Pairs.begin(), Pairs.end(), [&](const Pair& pair) { return pair.Id == id; });
    }

    static ContactEvent MakeEvent(ContactKind kind, const Pair& pair) {
        ContactEvent event(kind, pair);
        event.PairId = pair.Id;
        if (pair.Trigger || !pair.Contact) return event;
        int count = pair.Contact->GetManifold()->pointCount;
        if (count == 0) return event;
        b2WorldManifold manifold;
        pair.Contact->GetWorldManifold(&manifold);
        event.Normal = {manifold.normal.x, manifold.normal.y};
        for (int i = 0; i < count; ++i) event.Points.emplace_back(manifold.points[i].x, manifold.points[i].y);
        return event;
    }

    void QueueStays() {
        for (const Pair& pair : Pairs) {
            if (pair.BeganAtStep < StepCount) Events.push_back(MakeEvent(ContactKind::Stay, pair));
        }
    }

    // Ends every pair of a collider that leaves the simulation. Its own object hears of it only
    // while it is still active (its collider alone was switched off).
    std::vector<ContactEvent> EndPairsOf(Collider& collider, bool toSelf) {
        std::vector<ContactEvent> exits;
        for (auto pair = Pairs.begin(); pair != Pairs.end();) {
            if (pair->A != &collider && pair->B != &collider) {
                ++pair;
                continue;
            }
            ContactEvent event(ContactKind::Exit, *pair);
            event.ToA = pair->A == &collider ? toSelf : true;
            event.ToB = pair->B == &collider ? toSelf : true;
            exits.push_back(std::move(event));
            pair = Pairs.erase(pair);
        }
        return exits;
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
        if (event.Kind == ContactKind::Stay && !PairAlive(event.PairId)) return;

        Collision collision;
        if (!event.Trigger) {
            collision.Other = other;
            // Each side's normal points from the other collider toward itself.
            glm::vec2 normal = toA ? -event.Normal : event.Normal;
            collision.Normal = {normal.x, 0.0f, normal.y};
            float height = self->GetTransform().Position().y;
            for (const glm::vec2& point : event.Points) collision.Points.emplace_back(point.x, height, point.y);
        }

        std::vector<ObjectRef<Component>> components;
        for (const auto& component : self->Owner().Components()) components.emplace_back(component.get());
        for (const auto& reference : components) {
            Component* component = reference.Get();
            // A handler may have torn the other side down (a scene switch).
            if (!otherRef) return;
            if (!component || !(forced ? component->Enabled() : component->IsActiveAndEnabled())) continue;
            Notify(*component, event, *other, collision);
        }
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

    BodyRecord* FindBody(const GameObject& object) {
        auto found = std::find_if(Bodies.begin(), Bodies.end(), [&](const auto& record) { return record->Object == &object; });
        return found == Bodies.end() ? nullptr : found->get();
    }

    BodyRecord& CreateBody(GameObject& object) {
        Pose pose = PoseOf(object.GetTransform());
        b2BodyDef definition;
        definition.type = b2_staticBody;
        definition.position.Set(pose.X, pose.Z);
        definition.angle = pose.Angle;
        auto record = std::make_unique<BodyRecord>();
        record->Object = &object;
        record->Body = World.CreateBody(&definition);
        record->Synced = pose;
        record->Body->GetUserData().pointer = reinterpret_cast<uintptr_t>(record.get());
        Bodies.push_back(std::move(record));
        BodyRecord& created = *Bodies.back();
        auto* rigidbody = object.GetComponent<Rigidbody>();
        if (rigidbody && rigidbody->IsActiveAndEnabled()) Bind(created, *rigidbody);
        return created;
    }

    void DestroyBody(BodyRecord& record) {
        if (record.Rigid) Unbind(record);
        World.DestroyBody(record.Body);
        std::erase_if(Bodies, [&](const auto& owned) { return owned.get() == &record; });
    }

    void Bind(BodyRecord& record, Rigidbody& rigidbody) {
        record.Rigid = &rigidbody;
        rigidbody._body = record.Body;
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
        Collider::Geometry geometry = collider.ComputeGeometry(record.Object->GetTransform().LossyScale());
        b2CircleShape circle;
        b2PolygonShape polygon;
        b2Shape& shape = geometry.IsCircle ? static_cast<b2Shape&>(circle) : static_cast<b2Shape&>(polygon);
        WriteShape(shape, geometry);

        b2FixtureDef definition;
        definition.shape = &shape;
        definition.density = 1.0f;
        definition.friction = CONTACT_FRICTION;
        definition.isSensor = collider.IsTrigger;
        definition.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
        collider._filterLayer = record.Object->Layer();
        collider._appliedGeometry = geometry;
        collider._fixture = record.Body->CreateFixture(&definition);
    }

    // Brings one collider's layer, trigger flag and size up to date. True when the shape changed;
    // `refiltered` is set when its pairs must be judged again.
    bool SyncCollider(BodyRecord& record, Collider& collider, bool& refiltered) {
        b2Fixture& fixture = *collider._fixture;
        if (collider._filterLayer != record.Object->Layer()) {
            collider._filterLayer = record.Object->Layer();
            fixture.Refilter();
            refiltered = true;
        }
        if (fixture.IsSensor() != collider.IsTrigger) fixture.SetSensor(collider.IsTrigger);
        Collider::Geometry geometry = collider.ComputeGeometry(record.Object->GetTransform().LossyScale());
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

    void SyncBody(BodyRecord& record) {
        Pose pose = PoseOf(record.Object->GetTransform());
        bool moved = pose != record.Synced;
        record.Synced = pose;
        if (record.Rigid) ApplySettings(record);
        bool reshaped = false, refiltered = false;
        for (Collider* collider : record.Colliders) reshaped |= SyncCollider(record, *collider, refiltered);
        // Setting the transform also refreshes the broad phase after a resize or a refilter, so
        // that new pairs are looked for at the start of the next step, not at its end.
        if (moved || reshaped || refiltered) record.Body->SetTransform(b2Vec2(pose.X, pose.Z), pose.Angle);
        if (reshaped) ApplyMass(record);
    }

    void PullBack() {
        for (const auto& record : Bodies) {
            if (!record->Rigid) continue;
            Transform& transform = record->Object->GetTransform();
            glm::vec3 position = transform.Position();
            b2Vec2 simulated = record->Body->GetPosition();
            position.x = simulated.x;
            position.z = simulated.y;
            transform.SetPosition(position);
            if (!record->Rigid->FixedRotation) {
                transform.SetRotation(glm::angleAxis(-record->Body->GetAngle(), glm::vec3(0, 1, 0)));
            }
            record->Synced = PoseOf(transform);
        }
    }

    void RunDeferred() {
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
        for (Collider* collider : record->Colliders) collider->_fixture = nullptr;
    }
    _impl->World.SetContactListener(nullptr);
    g_current = nullptr;
    if (Application::HasCurrent()) Application::Current().RemoveSystem(*this);
}

PhysicsWorld& PhysicsWorld::Current() {
    if (!g_current) throw std::logic_error("No physics world is running");
    return *g_current;
}

bool PhysicsWorld::HasCurrent() { return g_current != nullptr; }

void PhysicsWorld::OnFixedStep(float step) {
    SyncTransforms();
    ++_impl->StepCount;
    _impl->World.Step(step, VELOCITY_ITERATIONS, POSITION_ITERATIONS);
    _impl->RunDeferred();
    _impl->PullBack();
    _impl->QueueStays();
    _impl->Dispatch();
}

void PhysicsWorld::SyncTransforms() {
    _impl->RunDeferred();
    for (const auto& record : _impl->Bodies) _impl->SyncBody(*record);
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!Impl::ValidLayer(layerA) || !Impl::ValidLayer(layerB)) {
        Log::Warning(fmt::format("Layer collision {} - {} ignored: layers are 0 to {}", layerA, layerB,
                                 Physics::LAYER_COUNT - 1));
        return;
    }
    _impl->SetIgnored(layerA, layerB, ignore);
    // Pairs already touching on those layers are judged again at the next step.
    for (const auto& record : _impl->Bodies) {
        for (Collider* collider : record->Colliders) {
            if (collider->_filterLayer != layerA && collider->_filterLayer != layerB) continue;
            collider->_fixture->Refilter();
            record->Body->SetTransform(record->Body->GetPosition(), record->Body->GetAngle());
        }
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    return !_impl->LayersCollide(layerA, layerB);
}

void PhysicsWorld::Attach(Collider& collider) {
    if (collider._fixture || _impl->DeferWhileLocked<Collider>(collider, &PhysicsWorld::Attach, *this)) return;
    GameObject& owner = collider.Owner();
    BodyRecord* record = _impl->FindBody(owner);
    if (!record) record = &_impl->CreateBody(owner);
    _impl->CreateFixture(*record, collider);
    record->Colliders.push_back(&collider);
    _impl->ApplyMass(*record);
}

void PhysicsWorld::Detach(Collider& collider) {
    if (!collider._fixture || _impl->DeferWhileLocked<Collider>(collider, &PhysicsWorld::Detach, *this)) return;
    GameObject& owner = collider.Owner();
    BodyRecord* record = _impl->FindBody(owner);
    bool dying = owner.IsDestroyRequested();
    auto exits = _impl->EndPairsOf(collider, owner.ActiveInHierarchy() && !dying);
    record->Body->DestroyFixture(collider._fixture);
    collider._fixture = nullptr;
    std::erase(record->Colliders, &collider);
    if (record->Colliders.empty()) _impl->DestroyBody(*record);
    else _impl->ApplyMass(*record);

    if (dying) {
        _impl->DeliverNow(exits);
    } else {
        for (auto& exit : exits) _impl->Events.push_back(std::move(exit));
    }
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
    BodyRecord* record = _impl->FindBody(owner);
    _impl->Unbind(*record);
    // An object that stays on keeps its colliders as a static body; one going off loses them next.
    if (owner.ActiveInHierarchy() && !owner.IsDestroyRequested()) record->Body->SetType(b2_staticBody);
}

void PhysicsWorld::ApplySettings(Rigidbody& rigidbody) {
    if (!rigidbody._body || _impl->World.IsLocked()) return;
    if (BodyRecord* record = _impl->FindBody(rigidbody.Owner())) _impl->ApplySettings(*record);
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
    bool ReportFixture(b2Fixture* fixture) override {
        Found.push_back(fixture);
        return true;
    }
    std::vector<b2Fixture*> Found;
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

    SyncTransforms();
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
    SyncTransforms();
    float halfX = std::abs(halfExtents.x), halfZ = std::abs(halfExtents.z);
    b2PolygonShape box;
    box.SetAsBox(halfX, halfZ);
    // No skin on the query itself: only real overlaps count.
    box.m_radius = 0.0f;
    b2Transform placement(b2Vec2(center.x, center.z), b2Rot(0.0f));

    FixturesInBox query;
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

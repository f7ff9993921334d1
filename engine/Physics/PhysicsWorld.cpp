/*
 * Runs a Box2D simulation on the ground plane, with world x and z as Box2D's x and y. A fixed step
 * hands transforms to the bodies, steps, applies postponed changes, writes poses back and only
 * then delivers the contacts to game code. Queries share one flag that lets them reuse a sync
 * until the next phase of the frame clears it. Attaching and detaching colliders or rigid bodies
 * edits the simulation at once, or waits in a list while Box2D is locked. A single global pointer
 * marks the running world.
 */
#include "engine/Physics/PhysicsWorld.h"

#include "engine/Physics/BodyRegistry.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/ContactDelivery.h"
#include "engine/Physics/ContactRecorder.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/PoseSync.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Scene/GameObject.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

namespace Engine {

namespace {
PhysicsWorld* g_current = nullptr;
} // namespace

// The world's parts, each with its own job: the bodies, the pose sync, the contacts recorded in
// the step and their delivery after it.
struct PhysicsWorld::Impl {
    Impl() : World(b2Vec2(0.0f, 0.0f)), Bodies(World), Poses(Bodies), Delivery(Contacts) {
        World.SetAllowSleeping(false);
        World.SetContactListener(&Contacts);
        World.SetContactFilter(&Contacts);
    }

    // The order of these members matters, since they are built in it: `Bodies` takes `World`,
    // `Poses` takes `Bodies` and `Delivery` takes `Contacts`.
    b2World World;
    BodyRegistry Bodies;
    PoseSync Poses;
    ContactRecorder Contacts;
    ContactDelivery Delivery;
    std::vector<b2Fixture*> FoundFixtures;
    // Changes asked for while the simulation is locked, done once it is not.
    std::vector<std::function<void()>> Deferred;
    size_t BodiesSyncedForLastStep = 0;
    // Whether queries may use the last sync: cleared at every boundary of the frame's parts.
    bool QueriesSynced = false;

    void RunDeferred() {
        if (Deferred.empty()) return;
        // The list is emptied before its actions run. An action that finds the world still locked
        // queues itself again, which would otherwise grow the vector during the walk.
        auto deferred = std::move(Deferred);
        Deferred.clear();
        for (auto& action : deferred) action();
    }

    // Never true while game code runs (the callbacks only record), but a change asked for inside
    // the step would make Box2D assert, so it waits.
    template <typename T>
    bool DeferWhileLocked(T& component, void (PhysicsWorld::*change)(T&), PhysicsWorld& world) {
        if (!World.IsLocked()) return false;
        // The component may be destroyed before the change runs. The reference then yields null
        // and the change is dropped.
        ObjectRef<T> reference(component);
        Deferred.push_back([reference, change, &world] {
            if (T* target = reference.Get()) (world.*change)(*target);
        });
        return true;
    }
};

PhysicsWorld::PhysicsWorld() {
    if (g_current) throw std::logic_error("Only one physics world may exist at a time");
    _impl = std::make_unique<Impl>();
    // Set last, so a constructor that throws while building the parts leaves no running world
    // behind.
    g_current = this;
}

PhysicsWorld::~PhysicsWorld() {
    // Components outlive the world in some teardowns: leave them pointing at nothing.
    for (const auto& record : _impl->Bodies.Bodies()) {
        if (record->Rigid) _impl->Bodies.Unbind(*record);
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
    _impl->BodiesSyncedForLastStep = _impl->Poses.TakeSyncedCount();
    // Comes before the step, so pairs that begin inside it carry the new step number and
    // `QueueStays` passes over them.
    _impl->Contacts.BeginStep();
    _impl->World.Step(step, VELOCITY_ITERATIONS, POSITION_ITERATIONS);
    // The world is unlocked again here. Running the postponed changes now removes the pairs of
    // detached colliders before stays are queued for them.
    _impl->RunDeferred();
    // Done before the dispatch, so that contact handlers see the transforms as the step left them.
    _impl->Poses.PullBack();
    _impl->Contacts.QueueStays();
    _impl->Delivery.Dispatch();
    // The handlers that just ran may have moved objects, so the next query must sync again.
    ExpireQuerySync();
}

size_t PhysicsWorld::BodiesSyncedForLastStep() const { return _impl->BodiesSyncedForLastStep; }
size_t PhysicsWorld::TouchingPairCount() const { return _impl->Contacts.TouchingPairCount(); }

void PhysicsWorld::OnInput() { ExpireQuerySync(); }
void PhysicsWorld::OnUpdate() { ExpireQuerySync(); }
void PhysicsWorld::OnLateUpdate() { ExpireQuerySync(); }
void PhysicsWorld::ExpireQuerySync() { _impl->QueriesSynced = false; }

void PhysicsWorld::SyncTransforms() {
    _impl->RunDeferred();
    _impl->Poses.SyncAll();
    // A full sync covers what a query needs, so the next one in this phase skips its own.
    _impl->QueriesSynced = true;
}

void PhysicsWorld::SyncMovedBodies() {
    // Runs even when the poses are already synced, so that a query sees colliders attached or
    // detached in the meantime.
    _impl->RunDeferred();
    if (_impl->QueriesSynced) return;
    _impl->QueriesSynced = true;
    _impl->Poses.SyncMoved();
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    Physics::IgnoreLayerCollision(layerA, layerB, ignore);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    return Physics::GetIgnoreLayerCollision(layerA, layerB);
}

void PhysicsWorld::RefilterAll() {
    // The predicate accepts every layer without reading the two zeros.
    _impl->Bodies.Refilter([](int, int, int) { return true; }, 0, 0);
}

void PhysicsWorld::RefilterLayers(int layerA, int layerB) {
    // Only contacts with a side on one of the two layers can be judged differently now.
    _impl->Bodies.Refilter([](int layer, int a, int b) { return layer == a || layer == b; }, layerA, layerB);
}

void PhysicsWorld::Attach(Collider& collider) {
    // The fixture check comes first and is repeated when a postponed call runs: of two attaches
    // queued during one lock, the second finds `_fixture` set and does nothing.
    if (collider._fixture || _impl->DeferWhileLocked<Collider>(collider, &PhysicsWorld::Attach, *this)) return;
    // The body may belong to another object than the collider's owner, so several colliders can
    // share one record.
    GameObject& host = BodyRegistry::HostOf(collider.Owner());
    BodyRecord* record = BodyRegistry::FindBody(host);
    if (!record) record = &_impl->Bodies.CreateBody(host);
    _impl->Poses.CreateFixture(*record, collider);
    record->Colliders.push_back(&collider);
    // Follows the new fixture, because a body's mass depends on the fixtures it has.
    _impl->Bodies.ApplyMass(*record);
}

void PhysicsWorld::Detach(Collider& collider) {
    if (!collider._fixture || _impl->DeferWhileLocked<Collider>(collider, &PhysicsWorld::Detach, *this)) return;
    GameObject& owner = collider.Owner();
    // Reached through the fixture, so it must be fetched before the fixture is destroyed.
    BodyRecord* record = BodyRecord::Of(collider._fixture->GetBody());
    const bool dying = owner.IsDestroyRequested();
    // Exits of an object that stays go out with the next dispatch; those of one about to be freed
    // go out now.
    std::vector<ContactEvent> dyingExits;
    // Pairs end before `DestroyFixture`, which destroys the contacts this call walks. The
    // collider's own side is told only if its object is active and staying; the other side is told
    // either way.
    _impl->Contacts.EndPairsOf(collider, owner.ActiveInHierarchy() && !dying,
                               dying ? dyingExits : _impl->Contacts.Events());
    record->Body->DestroyFixture(collider._fixture);
    collider._fixture = nullptr;
    std::erase(record->Colliders, &collider);
    // A body lives only as long as it has colliders. `record` must not be used once its body is
    // destroyed.
    if (record->Colliders.empty()) _impl->Bodies.DestroyBody(*record);
    else _impl->Bodies.ApplyMass(*record);

    // May run game code, so it waits until the fixture, the collider list and the body are all up
    // to date.
    if (dying) _impl->Delivery.DeliverNow(dyingExits);
}

void PhysicsWorld::Forget(Collider& collider) {
    // Detaching comes first because it can itself queue exits, when the owner stays, and these
    // name a collider that is about to go.
    if (collider._fixture) Detach(collider);
    _impl->Delivery.DeliverPendingExitsOf(collider);
}

void PhysicsWorld::Attach(Rigidbody& rigidbody) {
    if (rigidbody._body || _impl->DeferWhileLocked<Rigidbody>(rigidbody, &PhysicsWorld::Attach, *this)) return;
    // Without colliders there is nothing to simulate; the first collider makes the body.
    if (BodyRecord* record = BodyRegistry::FindBody(rigidbody.Owner())) _impl->Bodies.Bind(*record, rigidbody);
}

void PhysicsWorld::Detach(Rigidbody& rigidbody) {
    if (!rigidbody._body || _impl->DeferWhileLocked<Rigidbody>(rigidbody, &PhysicsWorld::Detach, *this)) return;
    GameObject& owner = rigidbody.Owner();
    BodyRecord* record = BodyRecord::Of(rigidbody._body);
    _impl->Bodies.Unbind(*record);
    // An object that stays on keeps its colliders as a static body; one going off loses them next.
    if (owner.ActiveInHierarchy() && !owner.IsDestroyRequested()) record->Body->SetType(b2_staticBody);
}

void PhysicsWorld::ApplySettings(Rigidbody& rigidbody) {
    if (!rigidbody._body || _impl->World.IsLocked()) return;
    _impl->Bodies.ApplySettings(*BodyRecord::Of(rigidbody._body));
}

// --- Queries

namespace {

// Keeps the closest hit although Box2D reports fixtures in no particular order. Returning the
// fraction clips the ray there, so later reports can only be nearer: after a hit at 0.6, one at
// 0.3 replaces it and one at 0.8 is not reported. Returning -1 skips a fixture and leaves the
// ray's length alone.
class ClosestRayHit : public b2RayCastCallback {
public:
    explicit ClosestRayHit(uint32_t mask) : _mask(mask) {}

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        Collider* collider = BodyRegistry::ColliderOf(fixture);
        // A ray on every layer needs no look at the collider's object.
        if (_mask != Physics::ALL_LAYERS && !Physics::LayerInMask(collider->Owner().Layer(), _mask)) return -1.0f;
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

// Gathers candidates into a list owned by the world, whose capacity is kept between queries.
// Returning true asks Box2D to go on.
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
    // The checks that follow are written as negated comparisons so that NaN fails them too.
    float length = glm::length(planar);
    // Box2D asserts on a ray without length.
    if (!(length > 1e-6f) || !(maxDistance > 0) || !std::isfinite(length)) return false;
    if (!std::isfinite(origin.x) || !std::isfinite(origin.z)) return false;
    // Also turns an infinite request into a finite end point.
    float distance = std::min(maxDistance, MAX_RAY_DISTANCE);
    b2Vec2 start(origin.x, origin.z);
    b2Vec2 end = start + distance * b2Vec2(planar.x / length, planar.y / length);
    // Far from the origin a short ray can round away: near x = 1,000,000 floats are 0.0625 apart,
    // so a ray of 0.01 ends where it starts.
    if (b2DistanceSquared(start, end) <= 0) return false;

    // Placed after the early returns, so a rejected ray costs no sync.
    SyncMovedBodies();
    ClosestRayHit callback(layerMask);
    _impl->World.RayCast(&callback, start, end);
    if (!callback.Hit) return false;
    hit.Collider = callback.Hit;
    // The plane has no height, so the hit takes that of the ray's origin.
    hit.Point = {callback.Point.x, origin.y, callback.Point.y};
    hit.Normal = {callback.Normal.x, 0.0f, callback.Normal.y};
    // The fraction is relative to the shortened ray: 0.25 of a distance of 40 gives 10. It is
    // measured on the plane, so a slope in `direction` adds nothing.
    hit.Distance = callback.Fraction * distance;
    return true;
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                                uint32_t layerMask) {
    SyncMovedBodies();
    // Negative extents describe the same box; without this the lower bound would exceed the upper.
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
    // Box2D compares bounding boxes here, and those are enlarged for its tree, so the result is
    // only a list of candidates. Each is then tested by its real shape.
    _impl->World.QueryAABB(&query, bounds);

    std::vector<Collider*> result;
    for (b2Fixture* fixture : query.Found) {
        Collider* collider = BodyRegistry::ColliderOf(fixture);
        // The cheap layer test spares the shape test for colliders that are not wanted.
        if (!Physics::LayerInMask(collider->Owner().Layer(), layerMask)) continue;
        if (b2TestOverlap(&box, 0, fixture->GetShape(), 0, placement, fixture->GetBody()->GetTransform())) {
            result.push_back(collider);
        }
    }
    return result;
}

} // namespace Engine

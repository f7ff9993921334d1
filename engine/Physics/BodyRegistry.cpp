/*
 * Makes, drives and recycles the Box2D bodies behind scene objects. A body starts static; binding
 * an enabled rigid body hands it settings and then velocity, and unbinding saves the velocity
 * back. `_bodies` and `_watches` run in parallel, so they must grow, swap and shrink together,
 * with each record's `Index` kept equal to its place. Box2D bodies point at their records, whose
 * heap addresses stay put while the list moves its pointers.
 */
#include "engine/Physics/BodyRegistry.h"

#include "engine/Physics/Collider.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Scene/GameObject.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
constexpr float MASS_TOLERANCE = 0.00001f;
} // namespace

BodyRegistry::BodyRegistry(b2World& world) : _world(world) {}

Collider* BodyRegistry::ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider*>(fixture->GetUserData().pointer);
}

GameObject& BodyRegistry::HostOf(GameObject& object) {
    // An object with its own rigid body hosts itself even while that is off.
    if (object.GetComponent<Rigidbody>()) return object;
    for (Transform* node = object.GetTransform().Parent(); node; node = node->Parent()) {
        auto* rigidbody = node->Owner().GetComponent<Rigidbody>();
        if (!rigidbody) continue;
        // The nearest ancestor with a rigid body settles it: when that one is off, ancestors
        // further up are not asked.
        return rigidbody->IsActiveAndEnabled() ? node->Owner() : object;
    }
    return object;
}

BodyRecord* BodyRegistry::FindBody(const GameObject& object) {
    for (const auto& component : object.Components()) {
        if (auto* rigidbody = dynamic_cast<Rigidbody*>(component.get()); rigidbody && rigidbody->_host) {
            return BodyRecord::Of(rigidbody->_host);
        }
        auto* collider = dynamic_cast<Collider*>(component.get());
        if (!collider || !collider->_fixture) continue;
        BodyRecord* record = BodyRecord::Of(collider->_fixture->GetBody());
        // A collider may ride on an ancestor's body, so its fixture's body counts only when it was
        // made for this very object.
        if (record->Object == &object) return record;
    }
    return nullptr;
}

BodyRecord& BodyRegistry::CreateBody(GameObject& object) {
    const Transform& transform = object.GetTransform();
    const BodyRecord::Pose pose = BodyRecord::PoseOf(transform);
    b2BodyDef definition;
    definition.type = b2_staticBody;
    definition.position.Set(pose.X, pose.Z);
    definition.angle = pose.Angle;
    std::unique_ptr<BodyRecord> record = TakeRecord();
    record->Object = &object;
    record->Body = _world.CreateBody(&definition);
    record->Synced = pose;
    record->Index = _bodies.size();
    record->Body->GetUserData().pointer = reinterpret_cast<uintptr_t>(record.get());
    // The version is noted along with the pose just used, so the new body starts out in step with
    // its transform.
    _watches.push_back({&transform, transform.WorldVersion()});
    _bodies.push_back(std::move(record));
    BodyRecord& created = *_bodies.back();
    auto* rigidbody = object.GetComponent<Rigidbody>();
    // `_host` is set even when the rigid body is off, so `FindBody` can reach the body through it;
    // `_body` is set only by `Bind`.
    if (rigidbody) rigidbody->_host = created.Body;
    if (rigidbody && rigidbody->IsActiveAndEnabled()) Bind(created, *rigidbody);
    return created;
}

void BodyRegistry::DestroyBody(BodyRecord& record) {
    // Must come before the Box2D body is destroyed, because unbinding reads the velocity from it.
    if (record.Rigid) Unbind(record);
    if (auto* rigidbody = record.Object->GetComponent<Rigidbody>(); rigidbody && rigidbody->_host == record.Body) {
        rigidbody->_host = nullptr;
    }
    _world.DestroyBody(record.Body);
    const size_t index = record.Index;
    // The last entry fills the gap, so removal moves nothing else: taking out index 1 of 4 puts
    // entry 3 at place 1 and sets its `Index` to 1. The last entry itself needs no swap.
    if (index + 1 != _bodies.size()) {
        std::swap(_bodies[index], _bodies.back());
        std::swap(_watches[index], _watches.back());
        _bodies[index]->Index = index;
    }
    std::unique_ptr<BodyRecord> freed = std::move(_bodies.back());
    _bodies.pop_back();
    _watches.pop_back();
    _spare.push_back(std::move(freed));
}

std::unique_ptr<BodyRecord> BodyRegistry::TakeRecord() {
    if (_spare.empty()) return std::make_unique<BodyRecord>();
    std::unique_ptr<BodyRecord> record = std::move(_spare.back());
    _spare.pop_back();
    // Fresh but for the list's storage.
    std::vector<Collider*> colliders = std::move(record->Colliders);
    colliders.clear();
    *record = BodyRecord{};
    record->Colliders = std::move(colliders);
    return record;
}

void BodyRegistry::Bind(BodyRecord& record, Rigidbody& rigidbody) {
    record.Rigid = &rigidbody;
    rigidbody._body = record.Body;
    // A new body has none of the settings yet. Forgetting the last applied ones gets
    // `ApplySettings` past its equality check even when the component has not changed.
    rigidbody._applied.reset();
    ApplySettings(record);
    // Comes after the settings because Box2D ignores a velocity set on a static body, which a new
    // body is until its type changes.
    record.Body->SetLinearVelocity(b2Vec2(rigidbody._velocity.x, rigidbody._velocity.y));
}

void BodyRegistry::Unbind(BodyRecord& record) {
    const b2Vec2 velocity = record.Body->GetLinearVelocity();
    record.Rigid->_velocity = {velocity.x, velocity.y};
    record.Rigid->_body = nullptr;
    record.Rigid = nullptr;
}

void BodyRegistry::ApplySettings(BodyRecord& record) {
    Rigidbody& rigidbody = *record.Rigid;
    // What it was last given, kept on the component: a body whose settings stay as they were is
    // not visited at all.
    const Rigidbody::Settings settings{rigidbody.IsKinematic, rigidbody.FixedRotation, rigidbody.LinearDamping,
                                       rigidbody.Mass};
    if (rigidbody._applied == settings) return;
    rigidbody._applied = settings;
    b2Body& body = *record.Body;
    const b2BodyType type = rigidbody.IsKinematic ? b2_kinematicBody : b2_dynamicBody;
    if (body.GetType() != type) body.SetType(type);
    if (body.IsFixedRotation() != rigidbody.FixedRotation) body.SetFixedRotation(rigidbody.FixedRotation);
    if (body.GetLinearDamping() != rigidbody.LinearDamping) body.SetLinearDamping(rigidbody.LinearDamping);
    // Checked last, since changing the type or the fixed rotation makes Box2D work the mass out
    // from the shapes again. A wanted mass of 3 on shapes that give 1 differs by 2, so the mass is
    // applied again.
    if (type == b2_dynamicBody && std::abs(body.GetMass() - std::max(rigidbody.Mass, Rigidbody::MIN_MASS)) > MASS_TOLERANCE) {
        ApplyMass(record);
    }
}

void BodyRegistry::ApplyMass(BodyRecord& record) {
    b2Body& body = *record.Body;
    if (body.GetType() != b2_dynamicBody || !record.Rigid) return;
    // Goes back to the mass the shapes give, so that the scaling below starts from them and not
    // from an amount set earlier.
    body.ResetMassData();
    b2MassData data;
    body.GetMassData(&data);
    const float mass = std::max(record.Rigid->Mass, Rigidbody::MIN_MASS);
    // Inertia grows in proportion to mass when the shape stays the same: shapes giving mass 2 and
    // inertia 4, with 6 wanted, are scaled by 3 to inertia 12. Without mass there is no ratio to
    // take.
    if (data.mass > 0) data.I *= mass / data.mass;
    data.mass = mass;
    body.SetMassData(&data);
}

void BodyRegistry::Refilter(bool (*affected)(int layer, int a, int b), int a, int b) {
    for (const auto& record : _bodies) {
        bool any = false;
        for (Collider* collider : record->Colliders) {
            if (!affected(collider->_filterLayer, a, b)) continue;
            collider->_fixture->Refilter();
            any = true;
        }
        // The body stays where it is; its present pose is set once, however many of its colliders
        // matched.
        if (any) record->Body->SetTransform(record->Body->GetPosition(), record->Body->GetAngle());
    }
}

} // namespace Engine

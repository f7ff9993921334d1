#include "engine/Physics/PoseSync.h"

#include "engine/Physics/BodyRegistry.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Scene/GameObject.h"

#include <box2d/box2d.h>

#include <array>
#include <cmath>

namespace Engine {

namespace {

constexpr float CONTACT_FRICTION = 0.0f;
// How far ahead the walks over every body fetch its record, and the objects of the records.
constexpr size_t RECORDS_AHEAD = 16;
constexpr size_t OBJECTS_AHEAD = 8;
constexpr size_t CACHE_LINE = 64;
// What a check of a transform reads: its local values and what its cache was computed from.
constexpr size_t TRANSFORM_CHECKED_BYTES = 128;
// A collider and the sizes of its shape, which come after it.
constexpr size_t COLLIDER_BYTES = sizeof(Collider) + sizeof(glm::vec4);

// Asks for every cache line of `bytes` from `start`: the objects the walks read span several.
void Prefetch(const void* start, size_t bytes) {
    const char* first = static_cast<const char*>(start);
    for (size_t offset = 0; offset < bytes; offset += CACHE_LINE) __builtin_prefetch(first + offset);
    __builtin_prefetch(first + bytes - 1);
}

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

// The world's contact filter judges pairs by the collision matrix of 32 layers, not by Box2D's 16
// category bits: the filter's category field carries the fixture's layer number instead.
b2Filter FilterOf(int layer) {
    b2Filter filter;
    filter.categoryBits = static_cast<uint16>(layer);
    return filter;
}

} // namespace

PoseSync::PoseSync(BodyRegistry& bodies) : _bodies(bodies) {}

size_t PoseSync::TakeSyncedCount() {
    const size_t synced = _synced;
    _synced = 0;
    return synced;
}

void PoseSync::SyncAll() {
    // Every body is asked every step, and its record, object and colliders lie all over memory:
    // asking for the records further ahead, and for the objects of those a little ahead, keeps
    // the walk from waiting on each in turn.
    // In stages, each a little nearer: the record, its list of colliders, the colliders and the
    // object, then the colliders' own objects (a sense or an aura rides on its enemy's body).
    constexpr size_t LISTS_AHEAD = (RECORDS_AHEAD + OBJECTS_AHEAD) / 2, OWNERS_AHEAD = OBJECTS_AHEAD / 2;
    const auto& bodies = _bodies.Bodies();
    const size_t count = bodies.size();
    for (size_t i = 0; i < count; ++i) {
        if (i + RECORDS_AHEAD < count) __builtin_prefetch(bodies[i + RECORDS_AHEAD].get());
        if (i + LISTS_AHEAD < count) __builtin_prefetch(bodies[i + LISTS_AHEAD]->Colliders.data());
        if (i + OBJECTS_AHEAD < count) {
            const BodyRecord& ahead = *bodies[i + OBJECTS_AHEAD];
            Prefetch(&ahead.Object->GetTransform(), TRANSFORM_CHECKED_BYTES);
            // Its layer, read for every collider, sits beside its list of components.
            __builtin_prefetch(&ahead.Object->Components());
            for (const Collider* collider : ahead.Colliders) Prefetch(collider, COLLIDER_BYTES);
            if (ahead.Rigid) Prefetch(ahead.Rigid, sizeof(Rigidbody));
        }
        if (i + OWNERS_AHEAD < count) {
            for (const Collider* collider : bodies[i + OWNERS_AHEAD]->Colliders) {
                const GameObject& owner = collider->Owner();
                if (&owner == bodies[i + OWNERS_AHEAD]->Object) continue;
                __builtin_prefetch(&owner.Components());
                Prefetch(&owner.GetTransform(), TRANSFORM_CHECKED_BYTES);
            }
        }
        SyncBody(*bodies[i], true);
    }
}

void PoseSync::SyncMoved() {
    // By index: a sync never adds or removes bodies. The transforms lie all over memory; asking
    // for the ones a few bodies ahead keeps the walk from waiting on each in turn.
    const auto& watches = _bodies.Watches();
    const auto& bodies = _bodies.Bodies();
    const size_t count = watches.size();
    for (size_t i = 0; i < count; ++i) {
        if (i + RECORDS_AHEAD < count) Prefetch(watches[i + RECORDS_AHEAD].Node, TRANSFORM_CHECKED_BYTES);
        if (watches[i].Node->WorldVersion() != watches[i].Version) SyncBody(*bodies[i], false);
    }
}

void PoseSync::CreateFixture(BodyRecord& record, Collider& collider) {
    Place(collider, Relative(record, collider, record.Object->GetTransform().LossyScale()));
    collider._measuredFrom = {collider.Center, collider.SizeInputs(), collider._lossyScale};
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
// `refiltered` is set when its pairs must be judged again. `scaled`: its body's object was
// scaled since the last sync. The outline is measured again only when what it is made from
// changed: its authored sizes, its scale, or where it sits on its body.
bool PoseSync::SyncCollider(BodyRecord& record, Collider& collider, const glm::vec3* scaled, bool& refiltered) {
    b2Fixture& fixture = *collider._fixture;
    const GameObject& owner = collider.Owner();
    const int layer = owner.Layer();
    if (collider._filterLayer != layer) {
        collider._filterLayer = layer;
        fixture.SetFilterData(FilterOf(layer));
        refiltered = true;
    }
    if (collider._appliedTrigger != collider.IsTrigger) {
        collider._appliedTrigger = collider.IsTrigger;
        fixture.SetSensor(collider.IsTrigger);
    }
    bool placed = false;
    if (&owner == record.Object) {
        if (scaled) collider._lossyScale = *scaled;
    } else {
        const Collider::PlacedFrom from = Relative(record, collider, scaled ? *scaled : collider._placedFrom.BodyScale);
        if (from != collider._placedFrom) placed = Place(collider, from);
    }
    const Collider::MeasuredFrom inputs{collider.Center, collider.SizeInputs(), collider._lossyScale};
    if (!placed && inputs == collider._measuredFrom) return false;
    collider._measuredFrom = inputs;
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

// A collider's transform relative to its body's object, composed from the local values
// between them alone, so that a body that merely moved gives the very same numbers.
Collider::PlacedFrom PoseSync::Relative(const BodyRecord& record, const Collider& collider, const glm::vec3& bodyScale) {
    const Transform& transform = collider.Owner().GetTransform();
    const Transform* body = &record.Object->GetTransform();
    if (&transform == body) return {glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), glm::vec3(1.0f), bodyScale};
    Collider::PlacedFrom from{transform.LocalPosition, transform.LocalRotation, transform.LocalScale, bodyScale};
    for (const Transform* node = transform.Parent(); node && node != body; node = node->Parent()) {
        from.Position = node->LocalPosition + node->LocalRotation * (node->LocalScale * from.Position);
        from.Rotation = node->LocalRotation * from.Rotation;
        from.Scale = node->LocalScale * from.Scale;
    }
    return from;
}

// Where a collider sits in its body's frame and its scale, from its transform relative to its
// body; true when either changed. One on the body's own object sits at the body's origin.
bool PoseSync::Place(Collider& collider, const Collider::PlacedFrom& from) {
    const glm::vec2 offset = collider._offset;
    const float angle = collider._angle;
    const glm::vec3 scale = collider._lossyScale;
    collider._placedFrom = from;
    // The body's frame on the plane is its object's local x and z, scaled as the object is.
    collider._offset = {from.Position.x * from.BodyScale.x, from.Position.z * from.BodyScale.z};
    collider._lossyScale = from.BodyScale * from.Scale;
    collider._angle = 0.0f;
    if (from.Rotation != glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
        glm::vec3 forward = from.Rotation * glm::vec3(0, 0, 1);
        collider._angle = (forward.x == 0 && forward.z == 0) ? 0.0f : -std::atan2(forward.x, forward.z);
    }
    return collider._offset != offset || collider._angle != angle || collider._lossyScale != scale;
}

// The collider's outline moved from its own frame into its body's.
Collider::Geometry PoseSync::Placed(const Collider& collider, Collider::Geometry geometry) {
    if (collider._offset == glm::vec2(0.0f) && collider._angle == 0.0f) return geometry;
    const float c = std::cos(collider._angle), s = std::sin(collider._angle);
    auto place = [&](const glm::vec2& p) { return collider._offset + glm::vec2(c * p.x - s * p.y, s * p.x + c * p.y); };
    geometry.CircleCenter = place(geometry.CircleCenter);
    for (int i = 0; i < geometry.VertexCount; ++i) geometry.Vertices[i] = place(geometry.Vertices[i]);
    return geometry;
}

// Hands the body its pose when its transform's version moved since the last hand-over;
// `everything` brings its settings and its colliders up to date too (before a step). The
// scale is read only when the version moved: an unchanged version is an unchanged scale.
void PoseSync::SyncBody(BodyRecord& record, bool everything) {
    const Transform& transform = record.Object->GetTransform();
    bool moved = false;
    BodyRegistry::TransformWatch& watch = _bodies.Watches()[record.Index];
    const uint64_t version = transform.WorldVersion();
    const bool stale = version != watch.Version;
    if (stale) {
        const BodyRecord::Pose pose = BodyRecord::PoseOf(transform);
        moved = pose != record.Synced;
        record.Synced = pose;
        watch.Version = version;
    }
    if (!stale && !everything) return;
    if (record.Rigid) _bodies.ApplySettings(record);
    const glm::vec3* scaled = stale ? &transform.LossyScale() : nullptr;
    bool reshaped = false, refiltered = false;
    for (Collider* collider : record.Colliders) reshaped |= SyncCollider(record, *collider, scaled, refiltered);
    // Setting the transform also refreshes the broad phase after a resize or a refilter, so
    // that new pairs are looked for at the start of the next step, not at its end.
    if (moved || reshaped || refiltered) {
        record.Body->SetTransform(b2Vec2(record.Synced.X, record.Synced.Z), record.Synced.Angle);
        ++_synced;
    }
    if (reshaped) _bodies.ApplyMass(record);
}

void PoseSync::PullBack() {
    // As in the sync: the records and what they point at are fetched ahead of the walk.
    const auto& bodies = _bodies.Bodies();
    const size_t count = bodies.size();
    for (size_t i = 0; i < count; ++i) {
        if (i + RECORDS_AHEAD < count) __builtin_prefetch(bodies[i + RECORDS_AHEAD].get());
        if (i + OBJECTS_AHEAD < count) {
            const BodyRecord& ahead = *bodies[i + OBJECTS_AHEAD];
            if (ahead.Rigid) {
                // The write-back recomputes the whole cache of the transform.
                Prefetch(&ahead.Object->GetTransform(), sizeof(Transform));
                Prefetch(ahead.Body, sizeof(b2Body));
                __builtin_prefetch(ahead.Rigid);
            }
        }
        const auto& record = bodies[i];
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
        _bodies.Watches()[record->Index].Version = transform.WorldVersion();
    }
}

} // namespace Engine

#pragma once
// The battle's physics without the engine, in a bare world of the physics library that mirrors
// the engine's, and the runner that steps it beside the battle's frames in the same run: the
// battle benchmarks (a campaign corridor, an endless run) set their frames beside the same bare
// world this way.
#include "GamePlay/Entities/Enemies/Enemy.h"
#include "GamePlay/Entities/Enemies/Move/MoveIndestructible.h"

#include "bench/AllocationCounter.h"
#include "engine/Core/FrameSystem.h"
#include "engine/Core/Time.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/PhysicsWorld.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Scene/GameObject.h"
#include "engine/Scene/Scene.h"
#include "engine/Scene/Transform.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <map>
#include <vector>

namespace BenchSupport {

using MirrorClock = std::chrono::steady_clock;

inline double MirrorMilliseconds(MirrorClock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

// Hears the contacts as the engine records them, so that the bare world does that work too.
class ContactCount : public b2ContactListener {
public:
    void BeginContact(b2Contact*) override { ++Begun; }
    void EndContact(b2Contact*) override { ++Ended; }
    long Begun = 0;
    long Ended = 0;
};

// The battle's physics without the engine, mirroring the engine's world: one Box2D body per body
// of the engine (an object with colliders, or with a rigid body that its children's colliders
// ride on), one fixture per collider, each with its own object's layer as a filter. Every step it
// follows what the game did to the engine's bodies just before the engine stepped them (read by
// `Capture`, a system that runs ahead of the engine's world): their velocities (the movers'
// moves) and their poses where the game placed or turned them; and, after the step, their layers
// (an enemy turned inactive), their shapes (a new scale) and which are switched off. It casts the
// rays the enemies' movers cast, and its contacts reach a listener. Its bodies are put back where
// the engine has them when they drift more than half a unit apart, so that both worlds keep the
// same crowd.
class BareBattleWorld {
public:
    // Reads what the game did to the bodies before the engine's step; the reading counts
    // against the game's frame, a little to its disadvantage.
    class Capture : public Engine::IFrameSystem {
    public:
        explicit Capture(BareBattleWorld& bare) : _bare(bare) {}
        void OnFixedStep(float) override { _bare.CaptureGame(); }

    private:
        BareBattleWorld& _bare;
    };

    explicit BareBattleWorld(Engine::Scene& scene) : _world(b2Vec2(0, 0)) {
        _world.SetAllowSleeping(false);
        _world.SetContactListener(&_contacts);
        for (Engine::GameObject* root : scene.RootObjects()) {
            for (Engine::Collider* collider : root->GetComponentsInChildren<Engine::Collider>(true)) Add(*collider);
            for (auto* move : root->GetComponentsInChildren<GamePlay::Entities::Enemies::Move::MoveIndestructible>(true)) {
                _probes.push_back(move);
            }
        }
    }

    // Where the engine's step left the bodies: a pose that differs before the next step was
    // placed there by the game.
    void NoteEngineStep() {
        for (Body& body : _bodies) {
            if (!body.Object->ActiveInHierarchy()) continue;
            const Engine::Transform& transform = body.Object->GetTransform();
            body.Stepped = {transform.Position().x, transform.Position().z};
            body.SteppedYaw = YawOf(transform);
        }
    }

    void Step() {
        for (Body& body : _bodies) Follow(body);
        for (Shape& shape : _shapes) Follow(shape);
        _world.Step(Engine::Time::FIXED_DELTA_TIME, Engine::PhysicsWorld::VELOCITY_ITERATIONS,
                    Engine::PhysicsWorld::POSITION_ITERATIONS);
        for (Body& body : _bodies) body.Pose = body.Box->GetTransform();
        _rayHits = 0;
        for (auto* move : _probes) {
            if (!move->IsActiveAndEnabled()) continue;
            const Engine::Transform& transform = move->GetTransform();
            glm::vec3 back = -transform.Forward();
            float length = glm::length(glm::vec2(back.x, back.z));
            if (length <= 1e-6f) continue;
            b2Vec2 start(transform.Position().x, transform.Position().z);
            b2Vec2 end = start + (move->LengthForTurn() / length) * b2Vec2(back.x, back.z);
            ClosestHit hit;
            _world.RayCast(&hit, start, end);
            _rayHits += hit.Hit != nullptr;
        }
    }

    size_t BodyCount() const { return static_cast<size_t>(_world.GetBodyCount()); }
    // Pairs of fixtures that touch now.
    int TouchingCount() {
        int touching = 0;
        for (b2Contact* contact = _world.GetContactList(); contact; contact = contact->GetNext()) touching += contact->IsTouching();
        return touching;
    }

private:
    struct Body {
        const Engine::GameObject* Object;
        const Engine::Rigidbody* Rigid;
        b2Body* Box;
        b2Transform Pose;
        // As the game left it before the engine's step, and as that step left it.
        b2Vec2 Velocity{0, 0};
        b2Vec2 Position{0, 0};
        float Yaw = 0;
        bool Placed = false;
        b2Vec2 Stepped{0, 0};
        float SteppedYaw = 0;
    };
    struct Shape {
        const Engine::Collider* Collider;
        b2Fixture* Fixture;
        int Layer;
        bool On;
        glm::vec3 Scale;
    };
    class ClosestHit : public b2RayCastCallback {
    public:
        float ReportFixture(b2Fixture* fixture, const b2Vec2&, const b2Vec2&, float fraction) override {
            Hit = fixture;
            return fraction;
        }
        b2Fixture* Hit = nullptr;
    };

    static float YawOf(const Engine::Transform& transform) {
        glm::vec3 forward = transform.Forward();
        return std::atan2(forward.x, forward.z);
    }

    void CaptureGame() {
        for (Body& body : _bodies) {
            if (!body.Object->ActiveInHierarchy()) continue;
            if (body.Rigid) {
                glm::vec3 velocity = body.Rigid->Velocity();
                body.Velocity.Set(velocity.x, velocity.z);
            }
            const Engine::Transform& transform = body.Object->GetTransform();
            body.Position.Set(transform.Position().x, transform.Position().z);
            body.Yaw = YawOf(transform);
            body.Placed |= body.Position != body.Stepped || body.Yaw != body.SteppedYaw;
        }
    }

    void Follow(Body& body) {
        const bool on = body.Object->ActiveInHierarchy();
        if (body.Box->IsEnabled() != on) body.Box->SetEnabled(on);
        if (!on) return;
        if (body.Rigid) body.Box->SetLinearVelocity(body.Velocity);
        const b2Vec2 drift = body.Position - body.Pose.p;
        if (body.Placed || drift.LengthSquared() > 0.25f) body.Box->SetTransform(body.Position, -body.Yaw);
        body.Placed = false;
    }

    void Follow(Shape& shape) {
        const bool on = shape.Collider->IsActiveAndEnabled();
        const int layer = shape.Collider->Owner().Layer();
        if (on != shape.On || layer != shape.Layer) {
            shape.On = on;
            shape.Layer = layer;
            shape.Fixture->SetFilterData(FilterOf(layer, on));
        }
        const glm::vec3& scale = shape.Collider->GetTransform().LossyScale();
        if (on && scale != shape.Scale) {
            shape.Scale = scale;
            WriteShape(*shape.Fixture->GetShape(), shape.Collider->ComputeGeometry(scale));
        }
    }

    static b2Filter FilterOf(int layer, bool on) {
        b2Filter filter;
        filter.categoryBits = static_cast<uint16>(1u << (layer % 16));
        filter.maskBits = 0;
        for (int other = 0; on && other < 16; ++other) {
            if (!Engine::Physics::GetIgnoreLayerCollision(layer, other)) filter.maskBits |= static_cast<uint16>(1u << other);
        }
        return filter;
    }

    static void WriteShape(b2Shape& shape, const Engine::Collider::Geometry& geometry) {
        if (geometry.IsCircle) {
            static_cast<b2CircleShape&>(shape).m_radius = geometry.Radius;
            return;
        }
        b2Vec2 points[Engine::Collider::Geometry::MAX_VERTICES];
        for (int i = 0; i < geometry.VertexCount; ++i) points[i].Set(geometry.Vertices[i].x, geometry.Vertices[i].y);
        static_cast<b2PolygonShape&>(shape).Set(points, geometry.VertexCount);
    }

    // The object whose body a collider belongs to, as the engine decides it.
    static const Engine::GameObject& HostOf(const Engine::Collider& collider) {
        const Engine::GameObject& own = collider.Owner();
        if (own.GetComponent<Engine::Rigidbody>()) return own;
        for (Engine::Transform* node = own.GetTransform().Parent(); node; node = node->Parent()) {
            if (node->Owner().GetComponent<Engine::Rigidbody>()) return node->Owner();
        }
        return own;
    }

    Body& BodyOf(const Engine::GameObject& object) {
        auto found = _bodyIndex.find(&object);
        if (found != _bodyIndex.end()) return _bodies[found->second];
        const Engine::Transform& transform = object.GetTransform();
        auto* rigidbody = object.GetComponent<Engine::Rigidbody>();
        b2BodyDef definition;
        definition.type = rigidbody ? b2_dynamicBody : b2_staticBody;
        definition.fixedRotation = true;
        definition.linearDamping = rigidbody ? rigidbody->LinearDamping : 0.0f;
        definition.position.Set(transform.Position().x, transform.Position().z);
        definition.angle = -YawOf(transform);
        b2Body* box = _world.CreateBody(&definition);
        _bodyIndex[&object] = _bodies.size();
        Body body{&object, rigidbody, box, box->GetTransform()};
        body.Position = body.Stepped = definition.position;
        body.Yaw = body.SteppedYaw = YawOf(transform);
        _bodies.push_back(body);
        return _bodies.back();
    }

    void Add(const Engine::Collider& collider) {
        const Engine::GameObject& host = HostOf(collider);
        b2Body* box = BodyOf(host).Box;
        const Engine::Transform& transform = collider.GetTransform();
        Engine::Collider::Geometry geometry = collider.ComputeGeometry(transform.LossyScale());
        // A collider below its body sits where its object sits (the battle's senses and auras sit
        // at their enemy's centre).
        b2FixtureDef fixture;
        b2CircleShape circle;
        b2PolygonShape polygon;
        if (geometry.IsCircle) {
            circle.m_p.Set(geometry.CircleCenter.x, geometry.CircleCenter.y);
            circle.m_radius = geometry.Radius;
            fixture.shape = &circle;
        } else {
            b2Vec2 points[Engine::Collider::Geometry::MAX_VERTICES];
            for (int i = 0; i < geometry.VertexCount; ++i) points[i].Set(geometry.Vertices[i].x, geometry.Vertices[i].y);
            polygon.Set(points, geometry.VertexCount);
            fixture.shape = &polygon;
        }
        const bool riding = &host != &collider.Owner();
        fixture.density = riding && collider.IsTrigger ? 0.0f : 1.0f;
        fixture.friction = 0.0f;
        fixture.isSensor = collider.IsTrigger;
        const bool on = collider.IsActiveAndEnabled();
        fixture.filter = FilterOf(collider.Owner().Layer(), on);
        _shapes.push_back({&collider, box->CreateFixture(&fixture), collider.Owner().Layer(), on, transform.LossyScale()});
        if (auto* rigidbody = host.GetComponent<Engine::Rigidbody>()) {
            glm::vec3 velocity = rigidbody->Velocity();
            box->SetLinearVelocity(b2Vec2(velocity.x, velocity.z));
        }
    }

    b2World _world;
    ContactCount _contacts;
    std::vector<Body> _bodies;
    std::map<const Engine::GameObject*, size_t> _bodyIndex;
    std::vector<Shape> _shapes;
    std::vector<const GamePlay::Entities::Enemies::Move::MoveIndestructible*> _probes;
    int _rayHits = 0;
};

// Runs the battle's frames beside the bare world's steps and reports both. `battle` offers its
// `App`, a `Frame()` and the `Crowd` (an EnemyCrowd) whose live enemies are reported; the bare
// world mirrors the bodies of its active scene as they stand now. `drive` runs before each of the
// battle's frames, counted with it (the game's own casts and placements).
template <typename Battle, typename Drive>
void RunBesideBare(benchmark::State& state, Battle& battle, Drive drive) {
    BareBattleWorld bare(battle.App.Scenes().ActiveScene());
    // The capture runs ahead of the engine's world in the fixed step.
    BareBattleWorld::Capture capture(bare);
    Engine::PhysicsWorld& world = Engine::PhysicsWorld::Current();
    battle.App.RemoveSystem(world);
    battle.App.AddSystem(capture, {Engine::FramePhase::FixedStep});
    battle.App.AddSystem(world, Engine::PhysicsWorld::PHASES);
    for (int i = 0; i < 300; ++i) {
        drive();
        battle.Frame();
        bare.Step();
        bare.NoteEngineStep();
    }

    MirrorClock::duration battleTime{}, bareTime{};
    long frames = 0, battleAllocations = 0, bareAllocations = 0;
    for (auto _ : state) {
        MirrorClock::time_point start;
        {
            AllocationCounter::Scope count;
            start = MirrorClock::now();
            drive();
            battle.Frame();
            battleTime += MirrorClock::now() - start;
            battleAllocations += count.Count();
        }
        {
            AllocationCounter::Scope count;
            start = MirrorClock::now();
            bare.Step();
            bareTime += MirrorClock::now() - start;
            bareAllocations += count.Count();
        }
        bare.NoteEngineStep();
        ++frames;
    }
    battle.App.RemoveSystem(capture);
    const long active = battle.Crowd.Active();
    const double frameMs = frames ? MirrorMilliseconds(battleTime) / static_cast<double>(frames) : 0.0;
    const double bareMs = frames ? MirrorMilliseconds(bareTime) / static_cast<double>(frames) : 0.0;
    state.counters["enemies"] = static_cast<double>(active);
    state.counters["frame_ms"] = frameMs;
    state.counters["bare_ms"] = bareMs;
    state.counters["ratio_to_bare"] = bareMs > 0 ? frameMs / bareMs : 0.0;
    state.counters["bare_bodies"] = static_cast<double>(bare.BodyCount());
    state.counters["touching_pairs"] = static_cast<double>(Engine::PhysicsWorld::Current().TouchingPairCount());
    state.counters["bare_touching_pairs"] = static_cast<double>(bare.TouchingCount());
    state.counters["allocations_per_frame"] = frames ? static_cast<double>(battleAllocations) / frames : 0.0;
    state.counters["bare_allocations_per_step"] = frames ? static_cast<double>(bareAllocations) / frames : 0.0;
}

} // namespace BenchSupport

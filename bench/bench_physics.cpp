// Cost of the engine's physics world beside a bare Box2D world holding the same bodies, stepped
// side by side in the same run: dynamic balls in a closed room of static walls, each casting one
// ray along its motion every step, as enemies and the character do; movers keep them at speed. The counters give the time
// of a step in each world, their ratio, and the heap allocations of a steady step in each.
#include "bench/AllocationCounterOperators.h"
#include "engine/App/Application.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/PhysicsWorld.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Physics/SphereCollider.h"
#include "engine/Scene/GameObject.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <random>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr float STEP = 0.02f;
constexpr float RADIUS = 0.4f;
constexpr float SPACING = 2.0f;
constexpr float SPEED = 4.0f;
constexpr float RAY_LENGTH = 2.0f;
constexpr float WALL_THICKNESS = 1.0f;
// Enough steps for the buffers of both worlds to reach the most they need.
constexpr int WARM_UP_STEPS = 300;

// Where the balls start and how they move: a grid with random headings, the same for both worlds.
struct Layout {
    explicit Layout(int count) {
        Columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        HalfSize = Columns * SPACING * 0.5f + SPACING;
        std::mt19937 random(7);
        std::uniform_real_distribution<float> angle(0.0f, 6.2831853f);
        for (int i = 0; i < count; ++i) {
            glm::vec2 position{(i % Columns + 0.5f) * SPACING - Columns * SPACING * 0.5f,
                               (i / Columns + 0.5f) * SPACING - Columns * SPACING * 0.5f};
            float heading = angle(random);
            Positions.push_back(position);
            Velocities.emplace_back(std::cos(heading) * SPEED, std::sin(heading) * SPEED);
        }
    }

    // Centre and half size of the four walls on the plane.
    std::vector<std::pair<glm::vec2, glm::vec2>> Walls() const {
        float reach = HalfSize + WALL_THICKNESS * 0.5f;
        float length = HalfSize + WALL_THICKNESS;
        float half = WALL_THICKNESS * 0.5f;
        return {{{reach, 0}, {half, length}},
                {{-reach, 0}, {half, length}},
                {{0, reach}, {length, half}},
                {{0, -reach}, {length, half}}};
    }

    int Columns = 0;
    float HalfSize = 0;
    std::vector<glm::vec2> Positions;
    std::vector<glm::vec2> Velocities;
};

// Every mover keeps its ball at cruise speed, as enemies do; a ball brought to a stop sets off in
// a heading of its own.
glm::vec2 Steer(glm::vec2 velocity, size_t ball) {
    float length = glm::length(velocity);
    if (length > 0.05f) return velocity * (SPEED / length);
    float heading = static_cast<float>(ball) * 2.3999632f;
    return {std::cos(heading) * SPEED, std::sin(heading) * SPEED};
}

class ClosestHit : public b2RayCastCallback {
public:
    float ReportFixture(b2Fixture* fixture, const b2Vec2&, const b2Vec2&, float fraction) override {
        Hit = fixture;
        return fraction;
    }
    b2Fixture* Hit = nullptr;
};

// The baseline: Box2D alone, set up as the engine sets up its bodies.
class BareWorld {
public:
    explicit BareWorld(const Layout& layout) : _world(b2Vec2(0, 0)) {
        _world.SetAllowSleeping(false);
        for (const auto& [center, half] : layout.Walls()) {
            b2BodyDef definition;
            definition.position.Set(center.x, center.y);
            b2PolygonShape box;
            box.SetAsBox(half.x, half.y);
            _world.CreateBody(&definition)->CreateFixture(&box, 1.0f)->SetFriction(0.0f);
        }
        for (size_t i = 0; i < layout.Positions.size(); ++i) {
            b2BodyDef definition;
            definition.type = b2_dynamicBody;
            definition.fixedRotation = true;
            definition.position.Set(layout.Positions[i].x, layout.Positions[i].y);
            b2Body* body = _world.CreateBody(&definition);
            b2CircleShape circle;
            circle.m_radius = RADIUS;
            b2FixtureDef fixture;
            fixture.shape = &circle;
            fixture.density = 1.0f;
            fixture.friction = 0.0f;
            body->CreateFixture(&fixture);
            body->SetLinearVelocity(b2Vec2(layout.Velocities[i].x, layout.Velocities[i].y));
            _balls.push_back(body);
        }
    }

    int Step() {
        for (size_t i = 0; i < _balls.size(); ++i) {
            b2Vec2 velocity = _balls[i]->GetLinearVelocity();
            glm::vec2 steered = Steer({velocity.x, velocity.y}, i);
            _balls[i]->SetLinearVelocity(b2Vec2(steered.x, steered.y));
        }
        _world.Step(STEP, Engine::PhysicsWorld::VELOCITY_ITERATIONS, Engine::PhysicsWorld::POSITION_ITERATIONS);
        int hits = 0;
        for (b2Body* ball : _balls) {
            b2Vec2 velocity = ball->GetLinearVelocity();
            float length = velocity.Length();
            if (length <= 1e-6f) continue;
            b2Vec2 start = ball->GetPosition();
            b2Vec2 end = start + (RAY_LENGTH / length) * velocity;
            ClosestHit callback;
            _world.RayCast(&callback, start, end);
            hits += callback.Hit != nullptr;
        }
        return hits;
    }

private:
    b2World _world;
    std::vector<b2Body*> _balls;
};

// The same room built from scene objects in the engine's world.
class EngineWorld {
public:
    explicit EngineWorld(const Layout& layout) {
        _app.AddSystem(_physics);
        for (const auto& [center, half] : layout.Walls()) {
            auto& wall = Engine::GameObject::Create("Wall");
            wall.GetTransform().LocalPosition = {center.x, 0, center.y};
            wall.AddComponent<Engine::BoxCollider>().Size = {half.x * 2, 1, half.y * 2};
        }
        for (size_t i = 0; i < layout.Positions.size(); ++i) {
            auto& ball = Engine::GameObject::Create("Ball");
            ball.GetTransform().LocalPosition = {layout.Positions[i].x, 0.5f, layout.Positions[i].y};
            auto& body = ball.AddComponent<Engine::Rigidbody>();
            ball.AddComponent<Engine::SphereCollider>().Radius = RADIUS;
            body.SetVelocity({layout.Velocities[i].x, 0, layout.Velocities[i].y});
            _balls.push_back(&ball);
            _bodies.push_back(&body);
        }
        // Objects start their components on the first frame.
        _app.Tick(0.0f);
    }

    int Step() {
        for (size_t i = 0; i < _bodies.size(); ++i) {
            glm::vec3 velocity = _bodies[i]->Velocity();
            glm::vec2 steered = Steer({velocity.x, velocity.z}, i);
            _bodies[i]->SetVelocity({steered.x, 0, steered.y});
        }
        _physics.OnFixedStep(STEP);
        int hits = 0;
        for (size_t i = 0; i < _balls.size(); ++i) {
            glm::vec3 velocity = _bodies[i]->Velocity();
            Engine::RaycastHit hit;
            hits += Engine::Physics::Raycast(_balls[i]->GetTransform().LocalPosition, velocity, RAY_LENGTH,
                                             Engine::Physics::ALL_LAYERS, hit);
        }
        return hits;
    }

private:
    Engine::Application _app;
    Engine::PhysicsWorld _physics;
    std::vector<Engine::GameObject*> _balls;
    std::vector<Engine::Rigidbody*> _bodies;
};

double Seconds(Clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

void BM_PhysicsStepBesideBareWorld(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Layout layout(count);
    BareWorld bare(layout);
    EngineWorld engine(layout);
    for (int i = 0; i < WARM_UP_STEPS; ++i) {
        bare.Step();
        engine.Step();
    }

    Clock::duration bareTime{}, engineTime{};
    long long bareAllocations = 0, engineAllocations = 0, steps = 0;
    int hits = 0;
    for (auto _ : state) {
        Clock::time_point start, middle, end;
        {
            AllocationCounter::Scope count;
            start = Clock::now();
            hits += bare.Step();
            middle = Clock::now();
            bareAllocations += count.Count();
        }
        {
            AllocationCounter::Scope count;
            hits += engine.Step();
            end = Clock::now();
            engineAllocations += count.Count();
        }
        bareTime += middle - start;
        engineTime += end - middle;
        ++steps;
    }
    benchmark::DoNotOptimize(hits);
    double bareMs = Seconds(bareTime) * 1000.0 / steps;
    double engineMs = Seconds(engineTime) * 1000.0 / steps;
    state.counters["bodies"] = count;
    state.counters["bare_ms"] = bareMs;
    state.counters["engine_ms"] = engineMs;
    state.counters["ratio"] = engineMs / bareMs;
    state.counters["bare_allocs_per_step"] = static_cast<double>(bareAllocations) / steps;
    state.counters["engine_allocs_per_step"] = static_cast<double>(engineAllocations) / steps;
}
BENCHMARK(BM_PhysicsStepBesideBareWorld)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

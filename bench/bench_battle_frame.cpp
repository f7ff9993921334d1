// The real battle scene, opened headless with a small corridor, the character walking a slow
// circle in a dangerous room:
//  - BM_SteadyBattleFrame: one frame of logic and physics (no GPU) and its heap allocations,
//    which must read 0;
//  - BM_RenderedBattleFrame: the same frame drawn at 1280×720 on the offscreen GL driver (a
//    software renderer where there is no GPU), per quality level, beside a bare frame (clear and
//    present only) in the same run; the last frame is kept as battle_scene_<level>.png;
//  - BM_BattleFrameWithEnemies: one frame of logic and physics with 50, 200 or 1,000 enemies of
//    every type roaming two dangerous rooms, beside a bare Box2D world that mirrors the engine's
//    (same bodies and shapes, following the game's moves, turns, layer switches, switch-offs and
//    rays) in the same run, the touching pairs of both, and the heap allocations of both;
//  - BM_BattleFrameWithSpells: the same with 200 enemies, 30 projectiles in flight and a growing
//    freeze field, the projectiles and the field mirrored as sensors in the bare world.
// First: the aura headers name the shared effect registry by a namespace that the enemies' own
// effect namespace would otherwise hide.
#include "BuildPaths.h"
#include "GamePlay/Entities/Enemies/Skill/Field/AttractionFieldSpell.h"

#include "tests/support/BattleDriver.h"

#include "Audio/IAudioManager.h"
#include "Audio/ProjectAudio.h"
#include "Content/ContentFiles.h"
#include "Content/EnemyContent.h"
#include "GamePlay/Entities/Enemies/Configs/BaseEnemyConfig.h"
#include "GamePlay/Entities/Enemies/Enemy.h"
#include "GamePlay/Entities/Enemies/Move/MoveIndestructible.h"
#include "GamePlay/Entities/Enemies/Spawn/EnemySpawnData.h"
#include "GamePlay/Entities/IMoveable.h"
#include "GamePlay/Entities/BaseSpawnData.h"
#include "GamePlay/Entities/Character/CharacterModel.h"
#include "GamePlay/Entities/Character/Projectiles/BaseProjectile.h"
#include "GamePlay/Entities/Character/Projectiles/ProjectileType.h"
#include "GamePlay/Entities/Character/Spell/BaseSpell.h"
#include "GamePlay/Entities/Character/Spell/FieldsSpell/FreezeFieldControl.h"
#include "GamePlay/Entities/Character/Spell/FieldsSpell/FreezeFieldSpell.h"
#include "GamePlay/ISpawner.h"
#include "Services/ObjectPool/HandOut.h"
#include "Services/Storage/StorageService.h"

#include "engine/Physics/Collider.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/PhysicsWorld.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Platform/Random.h"
#include "engine/Scene/Scene.h"

#include "bench/AllocationCounterOperators.h"
#include "engine/Platform/QualitySettings.h"
#include "engine/Platform/Window.h"
#include "engine/Render/GLRenderer.h"
#include "engine/Render/RenderList.h"
#include "engine/Render/SceneRenderer.h"
#include "engine/UI/Screen.h"
#include "engine/UI/UIRenderer.h"

#include "bench/OffscreenGL.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration duration) { return std::chrono::duration<double, std::milli>(duration).count(); }

// A battle whose spell progress never started reads spell records that are not there and logs
// it; its figures would not be a real battle's.
bool SkipWithMissingSpellRecords(benchmark::State& state, TestSupport::BattleDriver& battle) {
    if (!battle.Log->Contains("SpellData with type")) return false;
    state.SkipWithError("the battle read spell records that are not there");
    return true;
}

// Walks the character into the first dangerous room and then round a slow circle there, so that
// each frame moves it, its dust and the camera, and no room is spawned or returned.
class CirclingBattle : public TestSupport::BattleDriver {
public:
    bool Begin() {
        Open();
        if (!WalkTo(24)) return false;
        for (int i = 0; i < 120; ++i) Frame();
        return true;
    }
    void Frame() {
        _angle += 0.02f;
        Hold({std::cos(_angle) * 0.5f, std::sin(_angle) * 0.5f});
        Step();
    }

private:
    float _angle = 0;
};

void BM_SteadyBattleFrame(benchmark::State& state) {
    CirclingBattle battle;
    if (!battle.Begin()) {
        state.SkipWithError("the character did not reach the room");
        return;
    }
    if (SkipWithMissingSpellRecords(state, battle)) return;
    long frames = 0, allocations = 0;
    for (auto _ : state) {
        AllocationCounter::Scope count;
        battle.Frame();
        allocations += count.Count();
        ++frames;
    }
    state.counters["allocations_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0.0;
}
BENCHMARK(BM_SteadyBattleFrame)->Unit(benchmark::kMicrosecond);

void BM_RenderedBattleFrame(benchmark::State& state) {
    BenchSupport::OffscreenGL& gl = BenchSupport::Offscreen();
    if (!gl.Renderer) {
        state.SkipWithError("no OpenGL context (set SDL_VIDEODRIVER=offscreen)");
        return;
    }
    const int level = static_cast<int>(state.range(0));
    Engine::QualitySettings::SetQualityLevel(level);
    Engine::GLRenderer& renderer = *gl.Renderer;
    const glm::ivec2 size = gl.TheWindow->DrawableSize();
    {
        CirclingBattle battle;
        Engine::SceneRenderer scene(renderer);
        battle.App.AddSystem(scene, {Engine::FramePhase::Draw});
        auto frame = [&](bool keep) {
            renderer.BeginFrame(size, {0, 0, 0, 1});
            battle.Frame();
            glFinish();
            if (keep) {
                renderer.Screenshot().WritePng(std::filesystem::path(SPELLWAY_BENCH_FOLDER) /
                                               ("battle_scene_" + std::to_string(level) + ".png"));
            }
            renderer.EndFrame();
        };
        if (!battle.Begin()) {
            battle.App.RemoveSystem(scene);
            state.SkipWithError("the character did not reach the room");
            return;
        }
        if (SkipWithMissingSpellRecords(state, battle)) {
            battle.App.RemoveSystem(scene);
            return;
        }
        for (int i = 0; i < 30; ++i) frame(false);  // uploads, the shadow map, particles at their steady count

        const double bare = BenchSupport::BareFrameMs(renderer, size);
        long frames = 0, allocations = 0;
        Clock::duration spent{};
        for (auto _ : state) {
            AllocationCounter::Scope count;
            const auto start = Clock::now();
            frame(false);
            spent += Clock::now() - start;
            allocations += count.Count();
            ++frames;
        }
        frame(true);
        const double frameMs = frames ? Milliseconds(spent) / static_cast<double>(frames) : 0.0;
        state.counters["frame_ms"] = frameMs;
        state.counters["bare_ms"] = bare;
        state.counters["ratio_to_bare"] = bare > 0 ? frameMs / bare : 0.0;
        state.counters["draws"] = static_cast<double>(renderer.LastSceneDraws());
        state.counters["allocations_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0.0;
        state.SetLabel(Engine::QualitySettings::Names().at(static_cast<std::size_t>(level)));
        battle.App.RemoveSystem(scene);
    }
    Engine::QualitySettings::Reset();
}
BENCHMARK(BM_RenderedBattleFrame)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// --- Enemies

// The character walking a slow circle in the start room while `count` enemies, every type in
// turn, roam the first two dangerous rooms (x from 10 to 70), spawned on a grid. They are made at
// half the default size, so that a thousand of them fit in two rooms without filling them.
class EnemyBattle : public TestSupport::BattleDriver {
public:
    static constexpr int SIZE = 14;

    /// `withHud`: opened from the menu through the scene loader, as a player opens it, so that
    /// the Battle screen is up; `beforeStart` runs first (to write saved progress).
    bool Begin(int count, bool withHud = false, const std::function<void()>& beforeStart = {}) {
        if (beforeStart) beforeStart();
        if (withHud) {
            OpenThroughMenu();
        } else {
            Open();
        }
        // Sound containers are made at start-up, which this driver skips: make them, so that the
        // enemies' bounces play as in a real battle.
        if (auto* audio = dynamic_cast<Audio::ProjectAudio*>(&Project().Resolve<Audio::IAudioManager>())) audio->Init();
        const Engine::Json shipped = Content::ContentFiles::ReadJson(Content::ContentFiles::Path(Content::EnemyContent::ENEMIES_FILE));
        for (Engine::Json entry : shipped.at("Enemies")) {
            auto type = GamePlay::Entities::Enemies::EnemyTypeFromName(entry.at("Type").get<std::string>());
            if (!type) continue;
            entry["Size"] = SIZE;
            _configs.push_back(Content::EnemyContent::MakeConfig(*type));
            _configs.back()->Read(entry);
        }
        auto& spawner = Battle().Resolve<GamePlay::ISpawner<GamePlay::Entities::Enemies::Enemy>>();
        const int columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(count * 56.0f / 13.0f))));
        const int rows = (count + columns - 1) / columns;
        for (int i = 0; i < count; ++i) {
            const auto& config = *_configs[static_cast<size_t>(i) % _configs.size()];
            glm::vec3 point{12.0f + 56.0f * (static_cast<float>(i % columns) + 0.5f) / static_cast<float>(columns), 0.5f,
                            -6.5f + 13.0f * (static_cast<float>(i / columns) + 0.5f) / static_cast<float>(rows)};
            auto* enemy = spawner.Spawn(GamePlay::Entities::Enemies::Spawn::EnemySpawnData(
                GamePlay::Entities::Enemies::EnemyTypeName(config.Type()), point, &config));
            if (!enemy) return false;
            Enemies.push_back(enemy);
        }
        // Long enough for every cycle (ghosts, stoppers, metamorphs) to have turned at least once
        // and for the sound sources to reach the most that play at once.
        for (int i = 0; i < 600; ++i) Frame();
        return true;
    }

    void Frame() {
        _angle += 0.02f;
        Hold({std::cos(_angle) * 0.5f, std::sin(_angle) * 0.5f});
        Step();
    }

    std::vector<GamePlay::Entities::Enemies::Enemy*> Enemies;

private:
    std::vector<std::unique_ptr<GamePlay::Entities::Enemies::Configs::BaseEnemyConfig>> _configs;
    float _angle = 0;
};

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

// Runs the battle's frames beside the bare world's steps and reports both. `drive` runs before
// each of the battle's frames, counted with it (the game's own casts and placements).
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

    Clock::duration battleTime{}, bareTime{};
    long frames = 0, battleAllocations = 0, bareAllocations = 0;
    for (auto _ : state) {
        Clock::time_point start;
        {
            AllocationCounter::Scope count;
            start = Clock::now();
            drive();
            battle.Frame();
            battleTime += Clock::now() - start;
            battleAllocations += count.Count();
        }
        {
            AllocationCounter::Scope count;
            start = Clock::now();
            bare.Step();
            bareTime += Clock::now() - start;
            bareAllocations += count.Count();
        }
        bare.NoteEngineStep();
        ++frames;
    }
    battle.App.RemoveSystem(capture);
    long active = 0;
    for (auto* enemy : battle.Enemies) active += enemy->Owner().ActiveInHierarchy();
    const double frameMs = frames ? Milliseconds(battleTime) / static_cast<double>(frames) : 0.0;
    const double bareMs = frames ? Milliseconds(bareTime) / static_cast<double>(frames) : 0.0;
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

void BM_BattleFrameWithEnemies(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    EnemyBattle battle;
    if (!battle.Begin(count)) {
        state.SkipWithError("the enemies could not be spawned");
        return;
    }
    if (SkipWithMissingSpellRecords(state, battle)) return;
    RunBesideBare(state, battle, [] {});
}
BENCHMARK(BM_BattleFrameWithEnemies)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

// --- Spells

// The enemy battle, opened as a player opens it with the reduction gun, the freeze field and the
// deactivation gun saved as equipped, and kept with `projectiles` in flight through the enemies'
// rooms (taken from the battle's pools, each placed anew where one went back) and the character's
// freeze field switched on and growing, from its smallest to wider than the first room, over and
// over.
class SpellBattle : public EnemyBattle {
public:
    static constexpr float LARGEST_WIDTH = 24.0f;
    static constexpr int GROW_FRAMES = 240;

    bool Begin(int enemies, int projectiles) {
        auto equip = [] {
            Services::Storage::StorageService storage;
            storage.SaveText("Spells", R"([{"Type": 9, "IsUnlocked": true, "Level": 1},
                                           {"Type": 10, "IsUnlocked": true, "Level": 1},
                                           {"Type": 4, "IsUnlocked": true, "Level": 1}])");
            storage.SaveText("SelectedSpecialSpells", "[9, 10, 4]");
        };
        if (!EnemyBattle::Begin(enemies, true, equip)) return false;
        namespace Fields = GamePlay::Entities::Character::Spell::FieldsSpell;
        for (const auto& spell : Hero->CharacterModel()->Spells()) {
            if (auto* freeze = dynamic_cast<Fields::FreezeFieldSpell*>(spell.Get())) _field = freeze->Field();
        }
        if (!_field) return false;
        _field->Owner().SetActive(true);
        _spawner = &Battle().Resolve<GamePlay::ISpawner<Projectile>>();
        _flying.assign(static_cast<std::size_t>(projectiles), std::nullopt);
        Drive();
        return true;
    }

    // Before each frame: every projectile that went back is fired again, the field grows.
    void Drive() {
        for (std::size_t i = 0; i < _flying.size(); ++i) {
            // An instance back in its pool, even one handed to another slot since, is not this
            // slot's any more.
            if (_flying[i] && _flying[i]->IsHeld()) continue;
            Projectile* projectile = _spawner->Spawn(GamePlay::Entities::BaseSpawnData(_keys[i % 2], glm::vec3(0.0f)));
            _flying[i].reset();
            if (!projectile) continue;
            const glm::vec3 at{Engine::Random::Range(14.0f, 66.0f), 0.5f, Engine::Random::Range(-5.0f, 5.0f)};
            const float yaw = Engine::Random::Range(0.0f, 6.2831853f);
            projectile->Initialize(at, glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f)));
            _flying[i].emplace(projectile->Owner());
        }
        _frame = (_frame + 1) % GROW_FRAMES;
        const float width = 1.0f + (LARGEST_WIDTH - 1.0f) * static_cast<float>(_frame) / GROW_FRAMES;
        Engine::Transform& transform = _field->GetTransform();
        transform.SetLocalScale({width, transform.GetLocalScale().y, width});
    }

    int Flying() const {
        int flying = 0;
        for (const auto& out : _flying) flying += out && out->IsHeld();
        return flying;
    }

private:
    using Projectile = GamePlay::Entities::Character::Projectiles::BaseProjectile;

    GamePlay::ISpawner<Projectile>* _spawner = nullptr;
    GamePlay::Entities::Character::Spell::FieldsSpell::FreezeFieldControl* _field = nullptr;
    std::vector<std::optional<Services::ObjectPool::HandOut>> _flying;
    const std::string _keys[2] = {
        GamePlay::Entities::Character::Projectiles::ProjectileTypeName(
            GamePlay::Entities::Character::Projectiles::ProjectileType::Reduction),
        GamePlay::Entities::Character::Projectiles::ProjectileTypeName(
            GamePlay::Entities::Character::Projectiles::ProjectileType::Deactivate)};
    int _frame = 0;
};

// A battle frame with 200 enemies, 30 projectiles in flight and a growing freeze field, beside
// the bare world that mirrors it (the projectiles are moving sensor bodies there, the field a
// sensor on the character's body whose radius grows).
void BM_BattleFrameWithSpells(benchmark::State& state) {
    SpellBattle battle;
    if (!battle.Begin(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)))) {
        state.SkipWithError("the battle with its spells could not be set up");
        return;
    }
    if (SkipWithMissingSpellRecords(state, battle)) return;
    RunBesideBare(state, battle, [&] { battle.Drive(); });
    state.counters["projectiles"] = static_cast<double>(battle.Flying());
}
BENCHMARK(BM_BattleFrameWithSpells)->Args({200, 30})->Unit(benchmark::kMillisecond);

// The battle with `count` enemies drawn at 1280×720 on the offscreen GL driver, per quality
// level: the scene pass alone (its list built and drawn, glFinish'ed) and the whole frame
// (logic, physics and the scene pass). The figures of the run with none at a level are kept,
// so that the runs with enemies at that level report their ratios to it.
void BM_DrawnBattleWithEnemies(benchmark::State& state) {
    static std::map<int, std::pair<double, double>> none;  // level → (draw ms, frame ms) with no enemy
    BenchSupport::OffscreenGL& gl = BenchSupport::Offscreen();
    if (!gl.Renderer) {
        state.SkipWithError("no OpenGL context (set SDL_VIDEODRIVER=offscreen)");
        return;
    }
    const int level = static_cast<int>(state.range(0));
    const int count = static_cast<int>(state.range(1));
    Engine::QualitySettings::SetQualityLevel(level);
    Engine::GLRenderer& renderer = *gl.Renderer;
    const glm::ivec2 size = gl.TheWindow->DrawableSize();
    {
        EnemyBattle battle;
        if (!battle.Begin(count)) {
            state.SkipWithError("the enemies could not be spawned");
            return;
        }
        if (SkipWithMissingSpellRecords(state, battle)) return;
        Engine::SceneRenderer scene(renderer);
        Clock::duration drawTime{};
        auto frame = [&](bool keep) {
            renderer.BeginFrame(size, {0, 0, 0, 1});
            battle.Frame();
            const auto start = Clock::now();
            scene.OnDraw();
            glFinish();
            drawTime += Clock::now() - start;
            if (keep) {
                renderer.Screenshot().WritePng(std::filesystem::path(SPELLWAY_BENCH_FOLDER) /
                                               ("battle_enemies_" + std::to_string(count) + "_" + std::to_string(level) + ".png"));
            }
            renderer.EndFrame();
        };
        for (int i = 0; i < 30; ++i) frame(false);  // uploads, the shadow map, particles at their steady count
        drawTime = {};
        long frames = 0;
        Clock::duration spent{};
        for (auto _ : state) {
            const auto start = Clock::now();
            frame(false);
            spent += Clock::now() - start;
            ++frames;
        }
        frame(true);
        const double drawMs = frames ? Milliseconds(drawTime) / static_cast<double>(frames + 1) : 0.0;
        const double frameMs = frames ? Milliseconds(spent) / static_cast<double>(frames) : 0.0;
        if (count == 0) none[level] = {drawMs, frameMs};
        state.counters["draw_ms"] = drawMs;
        state.counters["frame_ms"] = frameMs;
        if (auto found = none.find(level); found != none.end() && count > 0) {
            state.counters["draw_ratio_to_none"] = drawMs / found->second.first;
            state.counters["frame_ratio_to_none"] = frameMs / found->second.second;
        }
        state.counters["draws"] = static_cast<double>(renderer.LastSceneDraws());
        // What the frame drew: objects in view, and those that cast into the shadow map.
        const Engine::RenderList& list = scene.LastList();
        state.counters["objects_seen"] = static_cast<double>(list.Opaque.size() + list.Transparent.size());
        state.counters["shadow_casters"] = static_cast<double>(list.ShadowCasters.size());
        state.SetLabel(Engine::QualitySettings::Names().at(static_cast<std::size_t>(level)));
    }
    Engine::QualitySettings::Reset();
}
BENCHMARK(BM_DrawnBattleWithEnemies)
    ->ArgsProduct({{0, 1, 2}, {0, 200, 1000}})
    ->Unit(benchmark::kMillisecond);

// The whole battle frame as a player gets it, but for the GPU: logic, physics, and the HUD's
// layout and draw data at 1920×1080, with `count` enemies.
void BM_BattleFrameWithHud(benchmark::State& state) {
    Engine::Screen::SetSize(1920, 1080);
    EnemyBattle battle;
    if (!battle.Begin(static_cast<int>(state.range(0)), true)) {
        state.SkipWithError("the enemies could not be spawned");
        return;
    }
    if (SkipWithMissingSpellRecords(state, battle)) return;
    Engine::UIRenderer ui;
    // The fonts load and the draw lists grow to what the HUD needs.
    for (int i = 0; i < 120; ++i) {
        battle.Frame();
        ui.BuildDrawData(1920, 1080);
    }
    long frames = 0, allocations = 0;
    for (auto _ : state) {
        AllocationCounter::Scope count;
        battle.Frame();
        benchmark::DoNotOptimize(ui.BuildDrawData(1920, 1080));
        allocations += count.Count();
        ++frames;
    }
    long active = 0;
    for (auto* enemy : battle.Enemies) active += enemy->Owner().ActiveInHierarchy();
    state.counters["enemies"] = static_cast<double>(active);
    state.counters["allocations_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0.0;
}
BENCHMARK(BM_BattleFrameWithHud)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace

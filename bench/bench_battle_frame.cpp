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
//    rays) in the same run, the touching pairs of both, and the heap allocations of both (the
//    bare world is bench/MirrorWorld.h's, shared with the endless run's benchmark);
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

#include "bench/EnemyCrowd.h"
#include "bench/MirrorWorld.h"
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
        if (!Crowd.Spawn(Battle(), count, 12.0f, 68.0f)) return false;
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

    BenchSupport::EnemyCrowd Crowd;

private:
    float _angle = 0;
};

void BM_BattleFrameWithEnemies(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    EnemyBattle battle;
    if (!battle.Begin(count)) {
        state.SkipWithError("the enemies could not be spawned");
        return;
    }
    if (SkipWithMissingSpellRecords(state, battle)) return;
    BenchSupport::RunBesideBare(state, battle, [] {});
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
    BenchSupport::RunBesideBare(state, battle, [&] { battle.Drive(); });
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
    state.counters["enemies"] = static_cast<double>(battle.Crowd.Active());
    state.counters["allocations_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0.0;
}
BENCHMARK(BM_BattleFrameWithHud)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace

// The real battle scene, opened headless with a small corridor dressed in the shipped default
// theme:
//  - BM_DecoratedCorridorFrame: one frame drawn at 1280×720 on the offscreen GL driver (a
//    software renderer where there is no GPU) at the lowest quality, the character walking a slow
//    circle in the first dangerous room, decorated with each pattern merged into one mesh per
//    material (as shipped, /1) or unmerged (/2), each frame followed by the same corridor bare
//    (every room's side and edge decorations switched off, its floor, walls and doors kept), with
//    the draws per frame of both and the decorated frame's ratio to the bare one. The last frames
//    are kept as decorated_corridor_<merged|unmerged|bare>.png beside this program.
//  - BM_RoomEntryFrame: the frame in which the character walks into the safe room and the rooms
//    ahead of it are handed out and decorated, beside the median of the steady walking frames
//    after it in the same battle: logic and physics alone, and drawn at the lowest quality.
#include "BuildPaths.h"

#include "tests/support/BattleDriver.h"

#include "GamePlay/Map/Environment/Data/EnvironmentCollection.h"

#include "engine/Platform/QualitySettings.h"
#include "engine/Render/GLRenderer.h"
#include "engine/Render/SceneRenderer.h"

#include "bench/OffscreenGL.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration duration) { return std::chrono::duration<double, std::milli>(duration).count(); }

// The battle opened as `BattleDriver::Open` opens it, with the catalogue's merge switch set
// before the first frame hands the rooms out.
class DecoratedBattle : public TestSupport::BattleDriver {
public:
    void OpenWith(bool enableSharedMesh) {
        Engine::Input::Reset();
        UseCorridor();
        App.Scenes().LoadScene(Content::SceneContent::GAME_PLAY);
        SkipCutscenes();
        StartSpellProgress();
        Project().Resolve<GamePlay::Map::Environment::Data::EnvironmentCollection>().EnableSharedMesh = enableSharedMesh;
        StartCorridor();
    }

    // Into the first dangerous room, then a slow circle there: no room is entered or handed out.
    bool Begin(bool enableSharedMesh) {
        OpenWith(enableSharedMesh);
        if (!WalkTo(24)) return false;
        for (int i = 0; i < 60; ++i) Frame();
        return true;
    }
    void Frame() {
        _angle += 0.02f;
        Hold({std::cos(_angle) * 0.5f, std::sin(_angle) * 0.5f});
        Step();
    }
    // Every live room's side and edge decorations on or off; floors, walls and doors stay.
    void ShowDecorations(bool shown) {
        for (const auto& [index, room] : Corridor->RoomHandler()) {
            if (shown) {
                room->ActivateEnvironment();
            } else {
                room->DeactivateEnvironment();
            }
        }
    }

private:
    float _angle = 0;
};

// Frames drawn in pairs, one decorated and one bare (its decorations switched off between them),
// so that the machine's changing load weighs on both alike; the iteration's time is the
// decorated frame's.
void BM_DecoratedCorridorFrame(benchmark::State& state) {
    BenchSupport::OffscreenGL& gl = BenchSupport::Offscreen();
    if (!gl.Renderer) {
        state.SkipWithError("no OpenGL context (set SDL_VIDEODRIVER=offscreen)");
        return;
    }
    const bool merged = state.range(0) == 1;
    Engine::QualitySettings::SetQualityLevel(0);
    Engine::GLRenderer& renderer = *gl.Renderer;
    const glm::ivec2 size = gl.TheWindow->DrawableSize();
    {
        DecoratedBattle battle;
        Engine::SceneRenderer scene(renderer);
        const std::string form = merged ? "merged" : "unmerged";
        auto frame = [&](bool keep, const std::string& name) {
            const auto start = Clock::now();
            renderer.BeginFrame(size, {0, 0, 0, 1});
            battle.Frame();
            glFinish();
            const double ms = Milliseconds(Clock::now() - start);
            if (keep) {
                renderer.Screenshot().WritePng(std::filesystem::path(SPELLWAY_BENCH_FOLDER) /
                                               ("decorated_corridor_" + name + ".png"));
            }
            renderer.EndFrame();
            return ms;
        };
        if (!battle.Begin(merged)) {
            state.SkipWithError("the character did not reach the room");
            return;
        }
        battle.App.AddSystem(scene, {Engine::FramePhase::Draw});
        for (int i = 0; i < 30; ++i) frame(false, form);  // uploads and the shadow map

        long frames = 0;
        double decorated = 0, bare = 0;
        int decoratedDraws = 0, bareDraws = 0;
        for (auto _ : state) {
            const double ms = frame(false, form);
            decorated += ms;
            decoratedDraws = renderer.LastSceneDraws();
            battle.ShowDecorations(false);
            bare += frame(false, "bare");
            bareDraws = renderer.LastSceneDraws();
            battle.ShowDecorations(true);
            state.SetIterationTime(ms / 1000.0);
            ++frames;
        }
        frame(true, form);
        battle.ShowDecorations(false);
        frame(true, "bare");
        battle.ShowDecorations(true);
        const double decoratedMs = frames ? decorated / static_cast<double>(frames) : 0.0;
        const double bareMs = frames ? bare / static_cast<double>(frames) : 0.0;
        state.counters["frame_ms"] = decoratedMs;
        state.counters["draws"] = decoratedDraws;
        state.counters["bare_ms"] = bareMs;
        state.counters["bare_draws"] = bareDraws;
        state.counters["ratio_to_bare"] = bareMs > 0 ? decoratedMs / bareMs : 0.0;
        state.SetLabel(form);
        battle.App.RemoveSystem(scene);
    }
    Engine::QualitySettings::Reset();
}
BENCHMARK(BM_DecoratedCorridorFrame)
    ->DenseRange(1, 2, 1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// Each iteration opens a battle and walks it into the safe room 80 units on; the iteration's time
// is the one frame in which rooms were handed out. Argument 0: logic and physics alone; 1: the
// frame drawn too, at 1280×720 at the lowest quality, so that the new merged meshes' uploads count.
void BM_RoomEntryFrame(benchmark::State& state) {
    const bool drawn = state.range(0) == 1;
    BenchSupport::OffscreenGL* gl = drawn ? &BenchSupport::Offscreen() : nullptr;
    if (drawn && !gl->Renderer) {
        state.SkipWithError("no OpenGL context (set SDL_VIDEODRIVER=offscreen)");
        return;
    }
    Engine::QualitySettings::SetQualityLevel(0);
    double steadyTotal = 0;
    double handedOut = 0;
    long battles = 0;
    for (auto _ : state) {
        DecoratedBattle battle;
        std::unique_ptr<Engine::SceneRenderer> scene;
        if (drawn) scene = std::make_unique<Engine::SceneRenderer>(*gl->Renderer);
        auto frame = [&] {
            const auto start = Clock::now();
            if (drawn) gl->Renderer->BeginFrame(gl->TheWindow->DrawableSize(), {0, 0, 0, 1});
            battle.Step();
            if (drawn) {
                glFinish();
                gl->Renderer->EndFrame();
            }
            return Milliseconds(Clock::now() - start);
        };
        battle.OpenWith(true);
        if (drawn) battle.App.AddSystem(*scene, {Engine::FramePhase::Draw});
        const std::size_t before = battle.Live().size();
        battle.Hold({1, 0});
        double entryMs = -1;
        for (int i = 0; i < 3000 && entryMs < 0; ++i) {
            const double ms = frame();
            if (battle.Live().size() > before) {
                entryMs = ms;
                handedOut += static_cast<double>(battle.Live().size() - before);
            }
        }
        std::vector<double> steady;
        for (int i = 0; i < 60 && entryMs >= 0; ++i) steady.push_back(frame());
        if (drawn) battle.App.RemoveSystem(*scene);
        if (entryMs < 0) {
            state.SkipWithError("no room was handed out on the way");
            break;
        }
        std::nth_element(steady.begin(), steady.begin() + 30, steady.end());
        steadyTotal += steady[30];
        ++battles;
        state.SetIterationTime(entryMs / 1000.0);
    }
    state.counters["steady_ms"] = battles ? steadyTotal / static_cast<double>(battles) : 0.0;
    state.counters["rooms_handed_out"] = battles ? handedOut / static_cast<double>(battles) : 0.0;
    state.SetLabel(drawn ? "drawn" : "logic");
    Engine::QualitySettings::Reset();
}
BENCHMARK(BM_RoomEntryFrame)
    ->DenseRange(0, 1)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

} // namespace

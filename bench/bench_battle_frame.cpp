// The real battle scene, opened headless with a small corridor, the character walking a slow
// circle in a dangerous room:
//  - BM_SteadyBattleFrame: one frame of logic and physics (no GPU) and its heap allocations,
//    which must read 0;
//  - BM_RenderedBattleFrame: the same frame drawn at 1280×720 on the offscreen GL driver (a
//    software renderer where there is no GPU), per quality level, beside a bare frame (clear and
//    present only) in the same run; the last frame is kept as battle_scene_<level>.png.
#include "tests/support/BattleDriver.h"

#include "bench/AllocationCounterOperators.h"
#include "engine/Platform/QualitySettings.h"
#include "engine/Platform/Window.h"
#include "engine/Render/GLRenderer.h"
#include "engine/Render/RenderList.h"
#include "engine/Render/SceneRenderer.h"

#include "bench/OffscreenGL.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration duration) { return std::chrono::duration<double, std::milli>(duration).count(); }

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
        state.counters["draws"] = static_cast<double>(scene.LastList().Opaque.size() + scene.LastList().Transparent.size());
        state.counters["allocations_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0.0;
        state.SetLabel(Engine::QualitySettings::Names().at(static_cast<std::size_t>(level)));
        battle.App.RemoveSystem(scene);
    }
    Engine::QualitySettings::Reset();
}
BENCHMARK(BM_RenderedBattleFrame)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

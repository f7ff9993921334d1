// Heap allocations of a steady frame: the real game booted headless to its menu, each frame the
// loop's tick and the UI's draw data. The counter "allocations_per_frame" must read 0.
#include "GameRuntime.h"

#include "bench/AllocationCounterOperators.h"
#include "engine/App/Application.h"
#include "engine/Core/Log.h"
#include "engine/Platform/ScopedPlatformSandbox.h"
#include "engine/UI/Screen.h"
#include "engine/UI/UIRenderer.h"

#include <benchmark/benchmark.h>

namespace {

constexpr float FRAME = 1.0f / 60.0f;

void BM_SteadyMenuFrame(benchmark::State& state) {
    Engine::ScopedPlatformSandbox sandbox;
    Engine::ScopedLogCapture log;
    Engine::Screen::SetSize(1920, 1080);
    Engine::Application app;
    GameRuntime game(app, false);
    Engine::UIRenderer renderer;
    auto frame = [&] {
        app.Tick(FRAME);
        benchmark::DoNotOptimize(renderer.BuildDrawData(1920, 1080));
    };
    game.Start();
    for (int i = 0; i < 600 && app.Scenes().ActiveScene().Name() != "MainMenu"; ++i) frame();
    if (app.Scenes().ActiveScene().Name() != "MainMenu") {
        state.SkipWithError("the menu did not load");
        return;
    }
    // The loading popup closes and the menu settles.
    for (int i = 0; i < 240; ++i) frame();

    long frames = 0;
    long allocations = 0;
    for (auto _ : state) {
        // Counted around the frame alone, not the benchmark library's own bookkeeping.
        AllocationCounter::Scope count;
        frame();
        allocations += count.Count();
        ++frames;
    }
    state.counters["allocations_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0.0;
    state.counters["allocations"] = static_cast<double>(allocations);
}
BENCHMARK(BM_SteadyMenuFrame)->Unit(benchmark::kMicrosecond);

} // namespace

// The start-up's frames as a player launching the game meets them: the real game booted headless
// (null renderer, silent sound), its first frames stepped one by one. Beside them, in the same
// run, the bare cost the start-up used to pay in one frame: synthesising every clip of the game
// at once. The ratio says how much of that a start-up frame still carries.
#include "Content/AudioContent.h"
#include "Content/ContentFiles.h"
#include "GameRuntime.h"

#include "engine/App/Application.h"
#include "engine/Core/Log.h"
#include "engine/Platform/ScopedPlatformSandbox.h"
#include "engine/Sound/AudioSynthesizer.h"
#include "engine/UI/Screen.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr int START_UP_FRAMES = 180;  // three seconds: the intro, its services and the menu's load

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Every clip of the game rendered on this thread, as the start-up once did.
double SynchronousSynthesisMilliseconds() {
    auto data = Content::AudioContent::Load(Content::ContentFiles::Path(Content::AudioContent::AUDIO_CONFIG_FILE));
    data.Preparer.reset();
    const auto start = Clock::now();
    for (const auto& group : data.Config->AudioGroups()) {
        for (const auto& audio : group.Audios()) benchmark::DoNotOptimize(audio.Clip()->Samples().data());
    }
    return MillisecondsSince(start);
}

void BM_StartUpFrames(benchmark::State& state) {
    Engine::ScopedLogCapture quiet;
    Engine::Screen::SetSize(1920, 1080);
    double longest = 0;
    double synchronous = 0;
    for (auto _ : state) {
        state.PauseTiming();
        synchronous = std::max(synchronous, SynchronousSynthesisMilliseconds());
        state.ResumeTiming();
        Engine::ScopedPlatformSandbox sandbox;
        Engine::Application app;
        GameRuntime game(app, false);
        game.Start();
        for (int frame = 0; frame < START_UP_FRAMES; ++frame) {
            const auto start = Clock::now();
            app.Tick(FRAME);
            longest = std::max(longest, MillisecondsSince(start));
        }
    }
    state.counters["longest_frame_ms"] = longest;
    state.counters["all_clips_at_once_ms"] = synchronous;
    state.counters["longest_frame_per_all_clips"] = synchronous > 0 ? longest / synchronous : 0;
}
BENCHMARK(BM_StartUpFrames)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

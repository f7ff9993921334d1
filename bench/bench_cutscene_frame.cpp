// A frame of the real battle scene while the start cutscene plays (its camera moving, the
// character's model and the battle panels hidden) beside a frame of the same battle once the
// cutscene is over, in the same run: one frame of logic and physics each (no GPU). The counter
// "cutscene_to_plain" is the ratio of the two; "allocations_per_frame" counts the cutscene's.
#include "tests/support/BattleDriver.h"

#include "GamePlay/CutsceneManager.h"
#include "GamePlay/GameSystem.h"

#include "bench/AllocationCounterOperators.h"
#include "engine/Timeline/TimelinePlayer.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

// The timeline's stretch that the frames loop over: the camera moving, before its end signal.
constexpr double LOOP_FROM = 0.2;
constexpr double LOOP_TO = 3.0;

void BM_CutsceneFrame(benchmark::State& state) {
    TestSupport::BattleDriver battle;
    battle.WatchCutscenes = true;
    battle.Open();
    battle.Step(3);
    GamePlay::CutsceneManager& cutscenes = Engine::GameObject::Find(Content::SceneContent::GAME_SYSTEM)
                                               ->GetComponent<GamePlay::GameSystem>()
                                               ->Cutscenes();
    Engine::TimelinePlayer* player = cutscenes.StartCutscenePlayer.Get();
    if (!player || !player->IsPlaying()) {
        state.SkipWithError("the start cutscene did not play");
        return;
    }
    long frames = 0, allocations = 0;
    Clock::duration cutscene{};
    for (auto _ : state) {
        // A jump back fires no signal: the cutscene goes on, never reaching its end.
        if (player->CurrentTime() > LOOP_TO) player->SetTime(LOOP_FROM);
        const Clock::time_point start = Clock::now();
        AllocationCounter::Scope count;
        battle.Step();
        allocations += count.Count();
        cutscene += Clock::now() - start;
        ++frames;
    }
    // The same battle, the cutscene skipped to its end, as many frames.
    cutscenes.SkipCutscene();
    battle.Step(60);
    Clock::duration plain{};
    for (long i = 0; i < frames; ++i) {
        const Clock::time_point start = Clock::now();
        battle.Step();
        plain += Clock::now() - start;
    }
    const double perFrame = frames ? std::chrono::duration<double, std::micro>(cutscene).count() / frames : 0.0;
    const double plainPerFrame = frames ? std::chrono::duration<double, std::micro>(plain).count() / frames : 0.0;
    state.counters["cutscene_us"] = perFrame;
    state.counters["plain_us"] = plainPerFrame;
    state.counters["cutscene_to_plain"] = plainPerFrame > 0 ? perFrame / plainPerFrame : 0.0;
    state.counters["allocations_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0.0;
}
BENCHMARK(BM_CutsceneFrame)->Unit(benchmark::kMicrosecond);

} // namespace

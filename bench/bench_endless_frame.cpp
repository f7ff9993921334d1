// An endless run as a player gets it: the real start-up, the easy card's run loaded through the
// scene loader with the shipped endless service and corridor, the Battle screen up with its score
// and record. BM_EndlessFrameWithHud: one frame of logic and physics and the HUD's layout and draw
// data at 1920×1080, with 200 or 1,000 enemies of every type roaming the dangerous rooms on
// either side of the corridor's first safe room, beside the bare world of bench/MirrorWorld.h (the same one the campaign
// battle's figures are set beside) in the same run, with the heap allocations of both.
#include "tests/support/EndlessDriver.h"

#include "GamePlay/Entities/Enemies/Enemy.h"
#include "GamePlay/Map/Rooms/Base/BaseRoom.h"

#include "bench/AllocationCounterOperators.h"
#include "bench/EnemyCrowd.h"
#include "bench/MirrorWorld.h"
#include "engine/UI/UIRenderer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

using GamePlay::Map::Rooms::Base::BaseRoom;

// The character walks into the corridor's first safe room and then round a slow circle there,
// while the crowd roams the dangerous rooms on either side of it: no room is entered any more, so
// the corridor stands still and the bare world keeps mirroring the same bodies. Each frame draws
// the HUD's score and record through the UI.
class EndlessCrowdRun {
public:
    static constexpr int WIDTH = 1920;
    static constexpr int HEIGHT = 1080;
    // Inside a room, clear of its walls.
    static constexpr float WALL_MARGIN = 2.0f;

    /// What stopped the set-up, or null.
    const char* Begin(int count) {
        if (!Run.StartGame()) return "the game did not reach its main menu";
        if (!Run.PlayEndless() || !Run.EndlessCorridor()) return "the endless run did not open";
        // The crowd would end the run in a few hits; the figures are of a run that goes on.
        Run.Lives().ChangeIsImmortality(true);
        // Into the corridor's first safe room, whose entry builds the rooms beyond it.
        const BaseRoom* safe = nullptr;
        for (const BaseRoom* room : Run.EndlessCorridor()->RoomHandler()) {
            if (!safe && room->RoomType() == GamePlay::Map::Rooms::RoomType::Safe) safe = room;
        }
        if (!safe) return "the corridor has no safe room";
        const float middle = safe->GetTransform().Position().x;
        Run.Hold({1, 0});
        if (!Run.RunUntil([&] { return Run.HeroAt().x >= middle; }, 30)) return "the character did not reach the safe room";
        Run.Hold({0, 0});
        // The dangerous rooms on either side of it, half of the crowd in each.
        const BaseRoom* before = nullptr;
        const BaseRoom* after = nullptr;
        for (const BaseRoom* room : Run.EndlessCorridor()->RoomHandler()) {
            if (room->RoomType() != GamePlay::Map::Rooms::RoomType::Dangerous) continue;
            const float x = room->GetTransform().Position().x;
            if (x < middle) before = room;
            if (x > middle && !after) after = room;
        }
        if (!before || !after) return "the safe room lacks a dangerous room on either side";
        if (!SpawnIn(*before, count / 2) || !SpawnIn(*after, count - count / 2)) return "the enemies could not be spawned";
        // Long enough for every cycle to have turned and the fonts and draw lists to have grown
        // to what the HUD needs.
        for (int i = 0; i < 600; ++i) Frame();
        return nullptr;
    }

    bool SpawnIn(const BaseRoom& room, int count) {
        const float x = room.GetTransform().Position().x;
        const float half = room.GetLengthX(0) / 2 - WALL_MARGIN;
        return Crowd.Spawn(Run.Battle(), count, x - half, x + half);
    }

    void Frame() {
        _angle += 0.02f;
        Run.Hold({std::cos(_angle) * 0.5f, std::sin(_angle) * 0.5f});
        Run.App.Tick(Engine::Time::FIXED_DELTA_TIME);
        benchmark::DoNotOptimize(_ui.BuildDrawData(WIDTH, HEIGHT));
    }

    // Every enemy out of its pool, the corridor's own included.
    long LiveEnemies() {
        long live = 0;
        for (Engine::GameObject* root : App.Scenes().ActiveScene().RootObjects()) {
            live += static_cast<long>(root->GetComponentsInChildren<GamePlay::Entities::Enemies::Enemy>().size());
        }
        return live;
    }

    TestSupport::EndlessDriver Run;
    Engine::Application& App = Run.App;
    BenchSupport::EnemyCrowd Crowd;

private:
    Engine::UIRenderer _ui;
    float _angle = 0;
};

void BM_EndlessFrameWithHud(benchmark::State& state) {
    EndlessCrowdRun run;
    if (const char* failed = run.Begin(static_cast<int>(state.range(0)))) {
        state.SkipWithError(failed);
        return;
    }
    BenchSupport::RunBesideBare(state, run, [] {});
    state.counters["all_enemies"] = static_cast<double>(run.LiveEnemies());
    state.counters["score"] = static_cast<double>(run.Run.EndlessCorridor()->GetCurrentScoreRecord());
}
BENCHMARK(BM_EndlessFrameWithHud)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

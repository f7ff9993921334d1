// A frame in which nothing changes must not touch the heap: the game boots headless to its menu,
// settles, and then its frames (the loop and the UI's drawing) are counted; and the battle scene,
// with the character walking across a room and standing in it, counts the same way.
#include "support/PastFirstRun.h"
#include "BattleCorridor.h"
#include "GameRuntime.h"
#include "Installers/ProjectContext.h"
#include "UI/Managers/IUIManager.h"

#include "bench/AllocationCounter.h"
#include "engine/App/Application.h"
#include "engine/Core/Log.h"
#include "engine/Platform/ScopedPlatformSandbox.h"
#include "engine/UI/Screen.h"
#include "engine/UI/UIRenderer.h"

#include <gtest/gtest.h>

namespace {

constexpr float FRAME = 1.0f / 60.0f;

class SteadyMenuFrame : public ::testing::Test {
protected:
    void SetUp() override { Engine::Screen::SetSize(1920, 1080); }

    template <typename Predicate>
    bool RunUntil(Predicate done, float seconds = 10) {
        for (float t = 0; t < seconds; t += FRAME) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    void Frame() {
        App.Tick(FRAME);
        Renderer.BuildDrawData(1920, 1080);
    }

    Engine::ScopedPlatformSandbox Sandbox;
    TestSupport::PastFirstRun FirstRun;
    Engine::ScopedLogCapture Log;
    Engine::Application App;
    GameRuntime Game{App, false};
    Engine::UIRenderer Renderer;
};

TEST_F(SteadyMenuFrame, MakesNoHeapAllocation) {
    Game.Start();
    ASSERT_TRUE(RunUntil([&] { return App.Scenes().ActiveScene().Name() == "MainMenu"; }));
    // The loading popup closes, and whatever the first frames of the menu fill settles.
    App.TickFor(3.0f, FRAME);
    for (int i = 0; i < 10; ++i) Frame();

    // Over two seconds, so that what the menu does once a second is counted too.
    AllocationCounter::Scope count;
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_EQ(count.Count(), 0) << "heap allocations in 120 steady menu frames";
}

class SteadyBattleFrame : public Scenarios::BattleCorridor {};

TEST_F(SteadyBattleFrame, MakesNoHeapAllocationWalkingOrStanding) {
    // Into the first dangerous room, where the rooms ahead are already spawned; a moment to settle.
    ASSERT_TRUE(WalkTo(24));
    Step(60);

    AllocationCounter::Scope count;
    Hold({0.3f, 0.6f});
    Step(60);  // across the room, its dust playing
    Hold({0, 0});
    Step(60);  // standing: the camera settles, mana fills
    EXPECT_EQ(count.Count(), 0) << "heap allocations in 120 steady battle frames";
}

} // namespace

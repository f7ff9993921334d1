// The real start-up of a player who caught stars yesterday: the day that passed while the game
// was closed refills the endless runs' allowance once the start-up is over.
#include "support/PastFirstRun.h"
#include "GameRuntime.h"
#include "GamePlay/GameModes/Endless/EndlessCollection.h"
#include "GamePlay/GameModes/Endless/EndlessManager.h"
#include "Installers/ProjectContext.h"
#include "Services/Storage/StorageService.h"

#include "engine/App/Application.h"
#include "engine/Core/Clock.h"
#include "engine/Core/Log.h"
#include "engine/Json/DateTimeText.h"
#include "engine/Platform/ScopedPlatformSandbox.h"
#include "engine/UI/Screen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

using namespace std::chrono;

constexpr float FRAME = 1.0f / 60.0f;
const sys_days TODAY{year{2026} / 12 / 20};

class EndlessAllowanceScenario : public ::testing::Test {
protected:
    // The members, Game included, are built before this body runs, so the manual clock is in place
    // only from here on. That is early enough because each test calls Game.Start() itself, and the
    // start-up then reads 09:00 UTC on TODAY.
    EndlessAllowanceScenario() {
        Engine::Screen::SetSize(1920, 1080);
        Clock.SetUtc(TODAY + hours{9});
        Engine::Clock::Set(&Clock);
    }
    // Runs before the members are destroyed, so the engine's global pointer never outlives Clock.
    ~EndlessAllowanceScenario() override { Engine::Clock::Set(nullptr); }

    // Ticks at most about 600 frames, ten simulated seconds, and looks at the scene before each
    // tick, so no extra frame runs once the menu is active.
    bool ReachMenu() {
        for (float t = 0; t < 10; t += FRAME) {
            if (App.Scenes().ActiveScene().Name() == "MainMenu") return true;
            App.Tick(FRAME);
        }
        return false;
    }

    GamePlay::GameModes::Endless::EndlessManager& Endless() {
        return Installers::ProjectContext::Instance()->Container().Resolve<GamePlay::GameModes::Endless::EndlessManager>();
    }

    // The added quotes make the stored day a JSON string, the same form the first test reads back.
    void StoreLastDay(sys_days day) { Storage.SaveText("LastDailyEventTime", "\"" + Engine::DateTimeText::Format(day) + "\""); }

    Engine::ManualClock Clock;
    Engine::ScopedPlatformSandbox Sandbox;
    TestSupport::PastFirstRun FirstRun;
    Engine::ScopedLogCapture Log;
    Services::Storage::StorageService Storage;
    Engine::Application App;
    // Declared after App, which it is given, so it is destroyed first.
    GameRuntime Game{App, false};
};

TEST_F(EndlessAllowanceScenario, ADayMissedWhileClosedRefillsTheAllowanceAtTheNextStart) {
    StoreLastDay(TODAY - days{1});
    Storage.SaveText("EndlessStarsAvailableForPickup", "1");
    Game.Start();
    ASSERT_TRUE(ReachMenu());
    const int full = Endless().Collection().MaxStarsByDay;
    // With a full allowance of 1, the stored 1 would pass for a refill.
    ASSERT_GT(full, 1);
    EXPECT_EQ(Endless().StarsAvailableForPickup(), full);
    EXPECT_EQ(Storage.LoadText("EndlessStarsAvailableForPickup"), std::to_string(full));
    // The saved day moves from the 19th to the 20th, at midnight rather than the clock's 09:00.
    EXPECT_EQ(Storage.LoadText("LastDailyEventTime"), "\"" + Engine::DateTimeText::Format(TODAY) + "\"");
}

TEST_F(EndlessAllowanceScenario, TheSameDayKeepsWhatIsLeftOfTheAllowance) {
    StoreLastDay(TODAY);
    Storage.SaveText("EndlessStarsAvailableForPickup", "1");
    Game.Start();
    ASSERT_TRUE(ReachMenu());
    EXPECT_EQ(Endless().StarsAvailableForPickup(), 1);
}

} // namespace

// An endless run of the easy difficulty as a player plays it, through the real start-up and the
// scene loader with the game mode set to endless: the joystick held forward builds rooms ahead and
// sends the rooms far behind back to their pools, the score on the HUD rises only forward, and
// the stars the day allows are caught on the way. The last life lost opens the revive offer; the
// next death is the defeat with the run's score, record and rewards, and the record, the day's
// allowance and the wallets are stored as the run left them.
#include "tests/support/EndlessDriver.h"

#include "Content/BattleUIContent.h"
#include "Content/UIContent.h"
#include "GamePlay/GameModes/Endless/EndlessCollection.h"
#include "Services/Sequence/GameplaySequence.h"
#include "Services/Storage/StorageService.h"
#include "Services/Timer/ITimerService.h"

#include "bench/AllocationCounter.h"
#include "engine/Ads/TestAdsClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using Content::BattleUIContent;
using GamePlay::GameModes::Endless::GameDifficultyType;
using Services::Currency::CurrencyType;

class EndlessRun : public ::testing::Test, public TestSupport::EndlessDriver {
protected:
    void SetUp() override {
        ASSERT_TRUE(StartGame());
        ASSERT_TRUE(PlayEndless(GameDifficultyType::Easy));
        ASSERT_NE(EndlessCorridor(), nullptr) << "the endless battle builds the endless corridor";
    }

    Services::Storage::StorageService Storage;
};

TEST_F(EndlessRun, HeldForwardTheCorridorStreamsTheScoreRisesOnlyForwardAndStarsAreCaught) {
    const int starsBefore = Stars();
    const int allowance = Endless().StarsAvailableForPickup();
    ASSERT_GT(allowance, 0) << "a fresh player may catch stars today";
    EXPECT_EQ(HudText(BattleUIContent::ENDLESS_SCORE), "Score: 0");
    EXPECT_EQ(HudText(BattleUIContent::ENDLESS_RECORD), "Record: 0");
    Lives().ChangeIsImmortality(true);

    const Walk walk = WalkForwardTo(700);
    ASSERT_GE(HeroAt().x, 700) << "stopped at x = " << HeroAt().x;
    EXPECT_FALSE(walk.ScoreFell);
    const int score = EndlessCorridor()->GetCurrentScoreRecord();
    // 700 units at 0.2 a unit, give or take the way across.
    EXPECT_GE(score, 140);
    EXPECT_LT(score, 150);
    EXPECT_EQ(HudText(BattleUIContent::ENDLESS_SCORE), "Score: " + std::to_string(score));

    auto& rooms = Battle().Resolve<GamePlay::ISpawner<GamePlay::Map::Rooms::Base::BaseRoom>>();
    EXPECT_GT(rooms.AllObject().size(), walk.MaxLiveRooms) << "rooms went back and were handed out again";
    EXPECT_LE(walk.MaxLiveRooms, 16u) << "the corridor behind went back to its pools";
    EXPECT_FALSE(rooms.AllObject().front()->Owner().ActiveSelf()) << "the start room is back in its pool";
    float farthest = 0;
    for (auto* room : EndlessCorridor()->RoomHandler()) farthest = std::max(farthest, room->GetTransform().Position().x);
    EXPECT_GT(farthest, HeroAt().x + 30) << "rooms stand ahead of the character";

    // The easy run's first star scores lie between 20 and 170: passed by 140 or more, at least
    // two of them were placed, and steered at, caught.
    EXPECT_GE(Stars() - starsBefore, 2);
    EXPECT_LE(Stars() - starsBefore, allowance);

    // Walking back takes the score nowhere.
    Hold({-1, 0});
    RunUntil([&] { return HeroAt().x < 690; }, 5);
    Hold({0, 0});
    EXPECT_EQ(EndlessCorridor()->GetCurrentScoreRecord(), score);
    EXPECT_EQ(HudText(BattleUIContent::ENDLESS_SCORE), "Score: " + std::to_string(score));
}

TEST_F(EndlessRun, DecorationsAreOnWithinSixtyUnitsOfTheEnteredRoomOnlyAndEveryRoomsSidesAreMerged) {
    Lives().ChangeIsImmortality(true);
    GamePlay::Map::Rooms::Base::BaseRoom* entered = nullptr;
    auto handle = EndlessCorridor()->OnChangeRoomsActivity.Subscribe(
        [&](GamePlay::Map::Rooms::Base::BaseRoom& room) { entered = &room; });
    WalkForwardTo(300);
    Hold({0, 0});
    EndlessCorridor()->OnChangeRoomsActivity.Unsubscribe(handle);
    ASSERT_NE(entered, nullptr);

    const float x = entered->GetTransform().Position().x;
    int on = 0, off = 0;
    for (auto* room : Battle().Resolve<GamePlay::ISpawner<GamePlay::Map::Rooms::Base::BaseRoom>>().AllObject()) {
        const float distance = std::abs(room->GetTransform().Position().x - x);
        const bool shown = room->Owner().GetTransform().Find("SideEnvironmentPoint1")->Owner().ActiveSelf();
        EXPECT_EQ(shown, distance <= 60) << "a room " << distance << " units away";
        (shown ? on : off) += 1;
    }
    EXPECT_GT(on, 2);
    EXPECT_GT(off, 2);
    for (auto* room : EndlessCorridor()->RoomHandler()) {
        for (const char* name : {"SideEnvironmentPoint1", "SideEnvironmentPoint2"}) {
            Engine::Transform* anchor = room->Owner().GetTransform().Find(name);
            ASSERT_GE(anchor->ChildCount(), 1);
            EXPECT_NE(anchor->GetChild(anchor->ChildCount() - 1)->Find("Terrain_Mesh"), nullptr)
                << "the catalogue merges as shipped";
        }
    }
}

TEST_F(EndlessRun, TheLastLifeLostOffersARevivalAndTheNextDeathIsTheDefeatWithTheRunsScoreAndRewards) {
    const int starsBefore = Stars();
    ASSERT_EQ(starsBefore, 0);
    Lives().ChangeIsImmortality(true);
    WalkForwardTo(300);
    const int score = EndlessCorridor()->GetCurrentScoreRecord();
    ASSERT_GE(score, 55);

    LoseTheLastLife();
    ASSERT_NE(Offer(), nullptr) << "the endless run offers its one revival";
    ASSERT_EQ(Result(), nullptr);
    ASSERT_TRUE(Engine::UITesting::Click(Offer()->Owner(), BattleUIContent::OFFER_WATCH_BUTTON));
    App.Tick(Frame);
    ASSERT_TRUE(RunUntil([&] { return Advertisement() && !Advertisement()->IsShown(); },
                         static_cast<float>(Engine::TestAdsClient::SHOW_SECONDS) + 0.5f));
    EXPECT_EQ(Lives().HealthCount(), 1) << "revived";
    EXPECT_EQ(Result(), nullptr);
    // Past the revival's immortality, the next hit is the last.
    RunUntil([&] { return false; }, 3);
    const int starsAtDeath = Stars();
    Hero().Damage(1);
    ASSERT_TRUE(RunUntil([&] { return Result() != nullptr || Offer() != nullptr; }, 6));
    EXPECT_EQ(Offer(), nullptr) << "no second offer";
    EXPECT_EQ(ResultHeader(), "Defeat");

    // Coins: (1 + 0.25 * score / 100) * (score / 10) * 5, rounded.
    const double multiplier = 1 + 0.25 * score / 100.0;
    const int coins = static_cast<int>(std::nearbyint(multiplier * (score / 10.0) * 5));
    EXPECT_EQ(ResultText(BattleUIContent::RESULT_COINS), std::to_string(coins));
    EXPECT_EQ(ResultText(BattleUIContent::RESULT_SCORE), "Score: " + std::to_string(score));
    EXPECT_EQ(ResultText(BattleUIContent::RESULT_RECORD), "Record: " + std::to_string(score)) << "a new record";

    EXPECT_EQ(Storage.LoadText("EndlessData"),
              "{\n  \"Easy\": " + std::to_string(score) + ",\n  \"Middle\": 0,\n  \"Hard\": 0\n}");
    const int caughtStars = starsAtDeath - starsBefore;
    ASSERT_GE(caughtStars, 1);
    EXPECT_EQ(Storage.LoadText("EndlessStarsAvailableForPickup"),
              std::to_string(Endless().Collection().MaxStarsByDay - caughtStars));
    // A fresh player's wallets: the run's coins and every star caught.
    EXPECT_EQ(Storage.LoadText("Currencies"),
              "{\n  \"Coin\": " + std::to_string(coins) + ",\n  \"Star\": " + std::to_string(starsAtDeath) + "\n}");
}

TEST_F(EndlessRun, LeftThroughThePausePopupTheAttemptIsRecordedAndPaid) {
    Lives().ChangeIsImmortality(true);
    WalkForwardTo(200);
    const int score = EndlessCorridor()->GetCurrentScoreRecord();
    ASSERT_GE(score, 38);
    const int coins = Balance(CurrencyType::Coin);

    ASSERT_TRUE(Engine::UITesting::Click(Screen(ScreenTypes::Battle)->Owner(), BattleUIContent::PAUSE_BUTTON));
    App.Tick(Frame);
    UI::Popups::BasePopup* pause = UIManager().PopupsManager().GetPopup(PopupTypes::Pause);
    ASSERT_NE(pause, nullptr);
    const std::string path = std::string(Content::UIContent::PANEL) + "/" + Content::UIContent::MAIN_MENU_BUTTON;
    ASSERT_TRUE(Engine::UITesting::Click(pause->Owner(), path));
    ASSERT_TRUE(RunUntil([&] { return SceneName() == Content::SceneContent::MAIN_MENU && !Open(PopupTypes::Loading); }));

    EXPECT_EQ(Storage.LoadText("EndlessData"),
              "{\n  \"Easy\": " + std::to_string(score) + ",\n  \"Middle\": 0,\n  \"Hard\": 0\n}");
    const double multiplier = 1 + 0.25 * score / 100.0;
    EXPECT_EQ(Balance(CurrencyType::Coin) - coins, static_cast<int>(std::nearbyint(multiplier * (score / 10.0) * 5)));
    EXPECT_EQ(Log->Count(Engine::LogLevel::Warning, "No endless"), 0);
}

TEST_F(EndlessRun, TheHudsScoreRisingInAFrameThatEntersNoRoomMakesNoHeapAllocation) {
    Lives().ChangeIsImmortality(true);
    WalkForwardTo(120);
    int entries = 0;
    Engine::EventHandle entered =
        EndlessCorridor()->OnChangeRoomsActivity.Subscribe([&](GamePlay::Map::Rooms::Base::BaseRoom&) { ++entries; });
    Hold({1, 0});
    int scoreFrames = 0;
    long allocations = 0;
    for (int i = 0; i < 1200; ++i) {
        const int enteredBefore = entries;
        const int score = EndlessCorridor()->GetCurrentScoreRecord();
        AllocationCounter::Scope count;
        App.Tick(Frame);
        const long made = count.Count();
        // A room entered streams the corridor and switches decorations: not a steady frame.
        if (entries != enteredBefore || EndlessCorridor()->GetCurrentScoreRecord() == score) continue;
        ++scoreFrames;
        allocations += made;
    }
    Hold({0, 0});
    EndlessCorridor()->OnChangeRoomsActivity.Unsubscribe(entered);
    ASSERT_GT(entries, 2) << "rooms were entered on the way";
    // 120 units at 0.2 a unit.
    ASSERT_GT(scoreFrames, 15);
    EXPECT_EQ(HudText(BattleUIContent::ENDLESS_SCORE), "Score: " + std::to_string(EndlessCorridor()->GetCurrentScoreRecord()));
    EXPECT_EQ(allocations, 0) << "heap allocations in " << scoreFrames << " frames in which the score rose";
}

// Ten kilometres of an endless run with the joystick held forward, time driven frame by frame:
// a frame in which the character enters no room leaves the heap alone. A frame that enters one
// streams the corridor (rooms, their enemies and stars handed out, pools grown to the denser
// stretches) and is counted apart; so is a frame that catches a star, which writes the wallet
// and the day's allowance to storage. The walk is counted from the run's stopwatch on: it starts
// as the character first walks out of the start room, and the timer service makes its record of
// it then, once a game.
TEST_F(EndlessRun, TenKilometresWalkedMakeNoHeapAllocationInFramesThatEnterNoRoom) {
    // Immortal: the subject is the heap, and the ever denser rooms of 10,000 units would end the
    // run long before.
    Lives().ChangeIsImmortality(true);
    constexpr float DISTANCE = 10000;
    auto& timers = Project().Resolve<Services::Timer::ITimerService>();
    Hold({1, 0});
    ASSERT_TRUE(RunUntil([&] { return timers.Timers().contains(Services::Sequence::GameplaySequence::BATTLE_STARS_TIMER); }, 5));
    const float from = HeroAt().x;
    int entries = 0;
    Engine::EventHandle entered =
        EndlessCorridor()->OnChangeRoomsActivity.Subscribe([&](GamePlay::Map::Rooms::Base::BaseRoom&) { ++entries; });
    long steadyFrames = 0, roomFrames = 0, catchFrames = 0, allocations = 0, allocatingFrames = 0;
    float firstAllocationAt = -1;
    for (int i = 0; i < 200000 && HeroAt().x < from + DISTANCE; ++i) {
        const int enteredBefore = entries;
        const int starsBefore = Stars();
        long made = 0;
        {
            AllocationCounter::Scope count;
            App.Tick(Frame);
            made = count.Count();
        }
        if (entries != enteredBefore) {
            ++roomFrames;
        } else if (Stars() != starsBefore) {
            ++catchFrames;
        } else {
            ++steadyFrames;
            allocations += made;
            allocatingFrames += made > 0;
            if (made > 0 && firstAllocationAt < 0) firstAllocationAt = HeroAt().x;
        }
    }
    Hold({0, 0});
    EndlessCorridor()->OnChangeRoomsActivity.Unsubscribe(entered);
    ASSERT_GE(HeroAt().x, from + DISTANCE) << "stopped at x = " << HeroAt().x;
    // A room of the corridor every 30 units or so.
    EXPECT_GT(roomFrames, 300);
    EXPECT_GT(steadyFrames, 90000);
    EXPECT_LE(catchFrames, Endless().Collection().MaxStarsByDay);
    EXPECT_EQ(allocations, 0) << "in " << allocatingFrames << " of " << steadyFrames
                              << " frames that entered no room, the first at x = " << firstAllocationAt;
}

} // namespace

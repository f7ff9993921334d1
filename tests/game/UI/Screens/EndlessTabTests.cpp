// The game modes screen's endless tab over the real menu template: a card per difficulty locked
// or open by the campaign's progress, the day's stars and the refill countdown, and a tap that
// starts an endless run.
#include "game/UI/Screens/EndlessTabServices.h"
#include "game/UI/BattleUIFakes.h"
#include "game/UI/UIWorld.h"

#include "Content/MenuContent.h"
#include "GamePlay/GameModes/GameMode.h"
#include "GamePlay/GameModes/Levels/LevelCollection.h"
#include "GamePlay/GameModes/Levels/LevelsManager.h"
#include "UI/Screens/GameModes/EndlessPanel.h"
#include "UI/Screens/GameModes/EndlessSubscreen.h"
#include "UI/Screens/GameModes/GameModesScreen.h"

#include "bench/AllocationCounter.h"
#include "engine/Core/Log.h"
#include "engine/Localization/LocalizationSystem.h"
#include "engine/UI/Text.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

using namespace UITests;
using namespace std::chrono_literals;
using Content::MenuContent;
using Content::UIContent;
using GamePlay::GameModes::GameMode;
using GamePlay::GameModes::GameModeType;
using GamePlay::GameModes::Endless::GameDifficultyType;
using GamePlay::GameModes::Levels::LevelCollection;
using GamePlay::GameModes::Levels::LevelsManager;
using Services::Currency::CurrencyType;
using UI::Screens::ScreenTypes;
using UI::Screens::GameModes::EndlessPanel;
using UI::Screens::GameModes::EndlessSubscreen;
using UI::Screens::GameModes::GameModesScreen;

namespace {

// Ten levels, the first `opened` of them open.
LevelCollection Campaign(int opened) {
    // Nothing is stored in these tests, so the levels opened here are what decides how many count
    // as completed. Values above 10 would name levels that do not exist.
    LevelCollection collection;
    collection.Levels.resize(10);
    for (auto& level : collection.Levels) level.TimeForStar = {60, 45, 30};
    for (int n = 1; n <= opened; ++n) collection.DefaultOpenedLevels.push_back(n);
    return collection;
}

// Shared set-up for the endless tab. The campaign's manager uses the world's storage, while the
// endless manager has its own storage and wallets inside Endless, so the two kinds of progress are
// set separately.
class EndlessTabTest : public ::testing::Test {
protected:
    // One open level by default, which is enough for the easy card and too few for the other two.
    explicit EndlessTabTest(int opened = 1)
        : World(UIContent::Load(), MenuContent::ScreenTemplates(UIContent::Load().Style)), Collection(Campaign(opened)) {
        World.Services.Bind<MemoryStorage>().FromInstance(World.Storage).As<Services::Storage::IStorageService>();
        World.Services.Bind<LevelCollection>().FromInstance(Collection);
        World.Services.Bind<LevelsManager>().FromInstance(Levels);
        World.Services.Bind<BattleUITests::RecordingSceneLoader>().FromInstance(Loader).As<Services::Scenes::ISceneLoader>();
        World.Services.Bind<GameMode>().FromInstance(Mode);
        Endless.Bind(World.Services);
        Strings.Load(Engine::LocalizationSystem::ContentFolder());
        // The tests compare whole label texts, so the language has to be fixed before the screen
        // is shown.
        Strings.SelectLocale("en");
        // Three different records, so a card that shows another difficulty's number is noticed.
        Endless.Manager.RecordScore = {{GameDifficultyType::Easy, 120}, {GameDifficultyType::Middle, 45},
                                       {GameDifficultyType::Hard, 7}};
    }

    // The game modes screen on its endless tab.
    GameModesScreen& Open() {
        // The levels are loaded before the screen is shown, as the cards depend on how many are
        // completed.
        Levels.Init();
        World.Screens().ShowScreen(ScreenTypes::GameModes, false);
        auto* screen = World.Screen<GameModesScreen>(ScreenTypes::GameModes);
        EXPECT_NE(screen, nullptr);
        // The screen opens on the campaign tab, so the endless tab has to be tapped before its
        // cards can be.
        EXPECT_TRUE(Engine::UITesting::Click(screen->Owner(), MenuContent::ENDLESS_TAB));
        World.Frame();
        return *screen;
    }

    // The card objects are named after the enum values, so Easy is found under the cards' path
    // followed by "/Easy".
    static std::string Card(GameDifficultyType type) {
        return std::string(MenuContent::ENDLESS_CARDS) + "/" + std::string(Engine::EnumToName(type).value());
    }
    // A missing object gives a text containing its path, so the comparison fails with a readable
    // message and not with a null pointer.
    static std::string Label(GameModesScreen& screen, const std::string& path) {
        Engine::GameObject* object = Engine::UITesting::FindByPath(screen.Owner(), path);
        return object ? object->GetComponent<Engine::Text>()->Value : "<missing " + path + ">";
    }

    Engine::ScopedLogCapture Log;
    // Placed above World, as its own comment asks, so that it is destroyed after the windows that
    // listen to it.
    EndlessTabServices Endless;
    Engine::LocalizationSystem Strings;
    UIWorld World;
    LevelCollection Collection;
    // Built from the collection and the world's storage and currency, so it is declared after
    // them.
    LevelsManager Levels{Collection, World.Storage, World.Currency};
    BattleUITests::RecordingSceneLoader Loader;
    GameMode Mode;
};

// With this many campaign levels open.
class EndlessCardsTest : public EndlessTabTest, public ::testing::WithParamInterface<int> {
protected:
    EndlessCardsTest() : EndlessTabTest(GetParam()) {}
};

TEST_P(EndlessCardsTest, EachCardIsOpenFromItsLevelCountAndOnlyAnOpenOneStartsItsRun) {
    struct Expected {
        const char* Name;
        const char* Record;
        const char* Reward;
        const char* Levels;
    };
    // The texts of an open card, except for the last field, which is what the lock shows while the
    // card is closed.
    const std::map<GameDifficultyType, Expected> expected{
        {GameDifficultyType::Easy, {"Easy", "Record: 120", "Rewards x0.5", "0 lvl"}},
        {GameDifficultyType::Middle, {"Middle", "Record: 45", "Rewards x1.5", "3 lvl"}},
        {GameDifficultyType::Hard, {"Hard", "Record: 7", "Rewards x2.25", "6 lvl"}}};
    GameModesScreen& screen = Open();
    // Ties the parameter to the number the cards are unlocked by. Without this the expected states
    // below would rest on an assumption.
    ASSERT_EQ(Levels.GetCompletedLevelsCount(), GetParam());

    for (const EndlessTabServices::Difficulty& difficulty : EndlessTabServices::DIFFICULTIES) {
        const GameDifficultyType type = difficulty.Type;
        // The limit itself already opens a card: with 3 levels Middle is open and Hard, which
        // needs 6, is not.
        const bool open = GetParam() >= difficulty.CountCompletedLevelToUnlock;
        const Expected& card = expected.at(type);
        SCOPED_TRACE(std::string(card.Name) + (open ? " open" : " locked"));
        EndlessPanel* panel = screen.Endless()->Panel(type);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->GameDifficultyType(), type);
        EXPECT_EQ(Label(screen, Card(type) + "/Difficulty"), card.Name);
        EXPECT_EQ(panel->LockPanel()->ActiveSelf(), !open);
        EXPECT_EQ(panel->Button()->IsInteractable(), open);
        // A locked card keeps neutral texts, a record of 0 and a reward of x1, even though the
        // manager holds a record for that difficulty.
        EXPECT_EQ(Label(screen, Card(type) + "/Record"), open ? card.Record : "Record: 0");
        EXPECT_EQ(Label(screen, Card(type) + "/Reward"), open ? card.Reward : "Rewards x1");
        if (!open) {
            EXPECT_EQ(Label(screen, Card(type) + "/Lock/Levels"), card.Levels);
        }

        // Another difficulty chosen before and the campaign's mode: the tap must change both.
        Mode.SetGameMode(GameModeType::Level);
        // Hard is preceded by Easy and the other two by Hard, so the chosen difficulty always
        // differs from the card about to be tapped.
        Endless.Manager.SelectDifficulty(type == GameDifficultyType::Hard ? GameDifficultyType::Easy
                                                                          : GameDifficultyType::Hard);
        const GameDifficultyType before = Endless.Manager.SelectedDifficultyForGame();
        // Loads and sounds pile up over the three cards, so each tap is measured against the
        // counts just before it.
        const std::size_t loads = Loader.Loads.size();
        const std::size_t sounds = World.Audio.Played.size();
        // The result is not checked, since a locked card is tapped too. The checks below tell
        // whether the tap did anything.
        Engine::UITesting::Click(screen.Owner(), Card(type));
        EXPECT_EQ(Mode.Type, open ? GameModeType::Endless : GameModeType::Level);
        EXPECT_EQ(Endless.Manager.SelectedDifficultyForGame(), open ? type : before);
        ASSERT_EQ(Loader.Loads.size(), loads + (open ? 1 : 0));
        if (open) {
            EXPECT_EQ(Loader.Loads.back(), "GamePlay Battle loading");
        }
        EXPECT_EQ(World.Audio.Played.size(), sounds) << "a card plays no click sound";
    }
    EXPECT_FALSE(Log->Contains(Engine::LogLevel::Error, ""));
}

// The values sit on both sides of the limits, 2 and 3 for Middle and 5 and 6 for Hard, with 1 and
// 10 as the ends. The names are built from digits, letters and underscores, so they can be used as
// they are.
INSTANTIATE_TEST_SUITE_P(OpenLevels, EndlessCardsTest, ::testing::Values(1, 2, 3, 5, 6, 10),
                         [](const auto& info) { return std::to_string(info.param) + "_levels_open"; });

TEST_F(EndlessTabTest, ACardOpensOnTheNextShowingOnceEnoughLevelsAreOpen) {
    GameModesScreen& screen = Open();
    EndlessPanel* middle = screen.Endless()->Panel(GameDifficultyType::Middle);
    ASSERT_FALSE(middle->Button()->IsInteractable());
    World.Screens().ShowScreen(ScreenTypes::MainMenu, false);
    // Completing levels 1 and 2 opens levels 2 and 3, which takes the count from 1 to the 3 that
    // Middle needs.
    for (int level = 1; level <= 2; ++level) {
        Levels.SelectLevel(level);
        Levels.CompleteLevel(20);
    }
    ASSERT_EQ(Levels.GetCompletedLevelsCount(), 3);
    // The card is expected to change on this showing, without a frame being run. The panel pointer
    // from before is used again, so the card is updated in place.
    World.Screens().ShowPreviousScreen();
    EXPECT_TRUE(middle->Button()->IsInteractable());
    EXPECT_FALSE(middle->LockPanel()->ActiveSelf());
    // The real record replaces the 0 shown while the card was locked.
    EXPECT_EQ(Label(screen, Card(GameDifficultyType::Middle) + "/Record"), "Record: 45");
}

TEST_F(EndlessTabTest, TheStarsLeftTodayFollowTheAllowance) {
    GameModesScreen& screen = Open();
    EXPECT_EQ(Label(screen, MenuContent::ENDLESS_STARS_TODAY), "Stars today: 5/5");
    // An attempt that caught three stars.
    Endless.Manager.Initialize();
    Endless.Currency.GetCurrencyByType(CurrencyType::Star).EarnCurrency(3);
    // Ending the attempt charges the three stars earned since Initialize() to the day's allowance,
    // so 5 - 3 leaves 2. The label has to follow at once, as no frame is run.
    Endless.Manager.EndAttempt(0);
    EXPECT_EQ(Label(screen, MenuContent::ENDLESS_STARS_TODAY), "Stars today: 2/5");
    // The daily event gives the whole allowance back, and the open screen has to show it without
    // being opened again.
    Endless.Clock.RaiseDailyEvent();
    EXPECT_EQ(Label(screen, MenuContent::ENDLESS_STARS_TODAY), "Stars today: 5/5");
}

TEST_F(EndlessTabTest, TheCountdownIsRewrittenOnlyWhenItsSecondsChange) {
    // More than a day, so the hours must run past 24, and the 400 ms must be dropped from the
    // text.
    Endless.Clock.TimeLeft = 25h + 3min + 9s + 400ms;
    GameModesScreen& screen = Open();
    EXPECT_EQ(Label(screen, MenuContent::ENDLESS_REFILL), "Refill in 25:03:09");

    // The same second: nothing is made.
    Endless.Clock.TimeLeft = 25h + 3min + 9s + 100ms;
    // Lets the screen take in the new value before counting starts, so the measured frames are all
    // steady ones.
    World.Frame();
    const int reads = Endless.Clock.TimeLeftReads;
    {
        // The counter lives in its own block, so the strings built by the checks after it are not
        // counted.
        AllocationCounter::Scope count;
        for (int i = 0; i < 60; ++i) World.Frame();
        EXPECT_EQ(count.Count(), 0) << "heap allocations in 60 frames of a steady countdown";
    }
    // The clock is read exactly once a frame. What is saved while the second stays the same is the
    // rewriting of the text.
    EXPECT_EQ(Endless.Clock.TimeLeftReads, reads + 60) << "read every frame";
    EXPECT_EQ(Label(screen, MenuContent::ENDLESS_REFILL), "Refill in 25:03:09");

    // At 8.999 seconds the text must say 08. Rounding would give 09 and the change would be
    // missed.
    Endless.Clock.TimeLeft = 25h + 3min + 8s + 999ms;
    World.Frame();
    EXPECT_EQ(Label(screen, MenuContent::ENDLESS_REFILL), "Refill in 25:03:08");
}

TEST_F(EndlessTabTest, HiddenTheCountdownIsLeftAloneAndIsRightAgainTheMomentItShows) {
    // The steps are plain function pointers, so the lambdas capture nothing and are handed the
    // world and the screen.
    struct Case {
        const char* Name;
        // Hides the tab, then shows it again without a frame between.
        void (*Hide)(UIWorld&, GameModesScreen&);
        void (*Show)(UIWorld&, GameModesScreen&);
    };
    const Case cases[] = {
        {"behind another screen",
         [](UIWorld& world, GameModesScreen&) { world.Screens().ShowScreen(ScreenTypes::MainMenu, false); },
         [](UIWorld& world, GameModesScreen&) { world.Screens().ShowPreviousScreen(); }},
        {"on the campaign tab",
         [](UIWorld&, GameModesScreen& screen) {
             // A failed ASSERT here leaves just the lambda and not the test, which is why the loop
             // checks the visibility again after Hide and after Show.
             ASSERT_TRUE(Engine::UITesting::Click(screen.Owner(), MenuContent::CAMPAIGN_TAB));
         },
         [](UIWorld&, GameModesScreen& screen) {
             ASSERT_TRUE(Engine::UITesting::Click(screen.Owner(), MenuContent::ENDLESS_TAB));
         }},
    };
    GameModesScreen& screen = Open();
    // Starts at 14400 seconds and keeps falling across both cases, so the second does not begin
    // with a time the label has already shown.
    long long seconds = 4 * 3600;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Hide(World, screen);
        ASSERT_FALSE(screen.Endless()->Canvas()->IsVisible());
        const std::string before = Label(screen, MenuContent::ENDLESS_REFILL);
        const int reads = Endless.Clock.TimeLeftReads;
        for (int i = 0; i < 60; ++i) {
            // The seconds change on every frame, so a countdown that was still running would have
            // to rewrite its text each time.
            Endless.Clock.TimeLeft = std::chrono::seconds(--seconds);
            World.Frame();
        }
        // The count is compared as well as the text, because an unchanged label alone would not
        // show that the clock was left alone.
        EXPECT_EQ(Endless.Clock.TimeLeftReads, reads) << "not even read while hidden";
        EXPECT_EQ(Label(screen, MenuContent::ENDLESS_REFILL), before);
        c.Show(World, screen);
        ASSERT_TRUE(screen.Endless()->Canvas()->IsVisible());
        // No frame has run since Show, so the text can be right only if showing the tab refreshes
        // it.
        EXPECT_EQ(Label(screen, MenuContent::ENDLESS_REFILL),
                  "Refill in " + EndlessSubscreen::TimeToUpdateText(std::chrono::seconds(seconds)));
    }
    // Two cases of 60 frames take 120 seconds off four hours: 14400 - 120 = 14280, which is 3
    // hours and 58 minutes.
    EXPECT_EQ(Label(screen, MenuContent::ENDLESS_REFILL), "Refill in 03:58:00");
}

TEST_F(EndlessTabTest, TheCountdownIsRightBeforeTheFirstFrame) {
    Endless.Clock.TimeLeft = 7h + 6min + 5s;
    // Repeats the first steps of Open() by hand, because Open() also taps the tab and runs a
    // frame, and either could hide a label that starts out wrong.
    Levels.Init();
    World.Screens().ShowScreen(ScreenTypes::GameModes, false);
    auto* screen = World.Screen<GameModesScreen>(ScreenTypes::GameModes);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Label(*screen, MenuContent::ENDLESS_REFILL), "Refill in 07:06:05");
}

TEST_F(EndlessTabTest, TheTextsFollowTheLanguage) {
    Endless.Clock.TimeLeft = 3h + 4min + 5s;
    GameModesScreen& screen = Open();
    // The language changes while the screen is already open, so the existing labels have to be
    // rewritten with their numbers kept.
    Strings.SelectLocale("ru");
    World.Frame();
    EXPECT_EQ(Label(screen, Card(GameDifficultyType::Easy) + "/Difficulty"), "Лёгкий");
    EXPECT_EQ(Label(screen, Card(GameDifficultyType::Easy) + "/Record"), "Рекорд: 120");
    EXPECT_EQ(Label(screen, MenuContent::ENDLESS_STARS_TODAY), "Звёзд сегодня: 5/5");
    EXPECT_EQ(Label(screen, MenuContent::ENDLESS_REFILL), "Пополнение через 03:04:05");
}

// A remaining time and the text it should turn into.
struct CountdownCase {
    std::chrono::seconds TimeLeft;
    const char* Text;
};

class CountdownTextTest : public ::testing::TestWithParam<CountdownCase> {};

// TimeToUpdateText is called without a screen, so the format is tested apart from the countdown
// that uses it.
TEST_P(CountdownTextTest, ReadsAsWholeHoursMinutesAndSeconds) {
    EXPECT_EQ(EndlessSubscreen::TimeToUpdateText(GetParam().TimeLeft), GetParam().Text);
}

// Covers the carries at 60 and 3600 seconds, hours that neither wrap at 24 nor stop at two digits,
// and a negative time, which reads as zero. The texts contain colons, which a googletest name
// cannot, so they go through CaseName.
INSTANTIATE_TEST_SUITE_P(Countdowns, CountdownTextTest,
                         ::testing::Values(CountdownCase{0s, "00:00:00"}, CountdownCase{1s, "00:00:01"},
                                           CountdownCase{59s, "00:00:59"}, CountdownCase{60s, "00:01:00"},
                                           CountdownCase{3599s, "00:59:59"}, CountdownCase{3600s, "01:00:00"},
                                           CountdownCase{23h + 59min + 59s, "23:59:59"},
                                           CountdownCase{24h, "24:00:00"},
                                           CountdownCase{25h + 3min + 9s, "25:03:09"},
                                           CountdownCase{100h + 1s, "100:00:01"}, CountdownCase{-5s, "00:00:00"}),
                         [](const auto& info) { return TestSupport::CaseName(info.index, info.param.Text); });

} // namespace

/*
 * Checks the battle HUD by preparing the data it reads, calling one of its Initialize methods and
 * then looking at labels, sliders and active objects in its tree. The selected level and the
 * stored stars are set before that call, while the stars bar follows the game mode and the
 * stopwatch on each frame. Button tests run a frame, tap, and then count the stops and starts of
 * the game and the popups opened. A second fixture repeats the settings button test where no
 * Settings popup can open.
 */
#include "game/UI/BattleUIWorld.h"
#include "support/CaseName.h"

#include "Services/Sequence/GameplaySequence.h"
#include "Services/Storage/StorageConstants.h"
#include "UI/Widgets/Hint.h"

#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/Slider.h"

#include <gtest/gtest.h>

using namespace BattleUITests;
using Content::BattleUIContent;
using GamePlay::GameModes::GameModeType;
using UI::Popups::PopupTypes;
using UI::Screens::Battle::BattleScreen;

namespace {

// The same key the gameplay sequence uses, so the tests set the very stopwatch the HUD looks up.
constexpr const char* STARS_TIMER = Services::Sequence::GameplaySequence::BATTLE_STARS_TIMER;

class BattleScreenTest : public ::testing::Test, public BattleUIWorld {
protected:
    // ShowHud can be called here because the BattleUIWorld base is fully built before the members
    // are.
    BattleScreenTest() : Hud(ShowHud()) {}

    std::string Text(const char* path) { return Label(Hud.Owner(), path); }
    Engine::GameObject& Object(const char* path) { return Piece(Hud.Owner(), path); }
    // The temporary path string lives until the whole expression ends, so the pointer from c_str()
    // is still valid while Object uses it.
    Engine::GameObject& Star(int i) { return Object(("Hud/Progress/Level/StarsBar/Stars/Star" + std::to_string(i)).c_str()); }
    std::string StarSprite(int i) { return Star(i).GetComponent<Engine::Image>()->SpriteName; }
    float StarsBar() { return Object(BattleUIContent::STARS_BAR).GetComponent<Engine::Slider>()->Value(); }
    // Writes the raw JSON list the HUD reads. Entries follow level order from level 1, so level 2
    // is the second entry. Call it before InitializeLevelUI.
    void StoreLevels(const std::string& json) { World.Storage.Records[Services::Storage::StorageConstants::LEVELS_DATA_KEY] = json; }

    BattleScreen& Hud;
};

TEST_F(BattleScreenTest, ALevelShowsItsTitleAndHidesTheStarsAlreadyWon) {
    // Level 2 reads the second entry, with one star won: Star0 is hidden and Star1 and Star2
    // remain to be won.
    Levels.Selected = 2;
    StoreLevels(R"([{"StarCount":3},{"StarCount":1}])");
    Hud.InitializeLevelUI();
    EXPECT_EQ(Text(BattleUIContent::LEVEL_TITLE), "Level 2");
    EXPECT_TRUE(Object(BattleUIContent::LEVEL_MODE).ActiveSelf());
    EXPECT_FALSE(Object(BattleUIContent::ENDLESS_MODE).ActiveSelf());
    EXPECT_TRUE(Object(BattleUIContent::STARS_BAR).ActiveSelf());
    EXPECT_FALSE(Star(0).ActiveSelf());
    EXPECT_TRUE(Star(1).ActiveSelf());
    EXPECT_TRUE(Star(2).ActiveSelf());
    // Full until a running stopwatch drains it.
    EXPECT_FLOAT_EQ(StarsBar(), 1.0f);
    EXPECT_FLOAT_EQ(Object(BattleUIContent::LEVEL_BAR).GetComponent<Engine::Slider>()->Value(), 0.0f);

    // The same screen set up again for a level whose three stars are won hides the whole bar.
    Levels.Selected = 1;
    Hud.InitializeLevelUI();
    EXPECT_FALSE(Object(BattleUIContent::STARS_BAR).ActiveSelf());
}

// A star's offset is minus the bar's width times its time over the longest time. With 90, 60 and
// 45 s that gives the full width, two thirds and a half.
TEST_F(BattleScreenTest, StarsSitBackFromTheBarsEndByTheirShareOfTheLongestTime) {
    Levels.TimeForStar = {90, 60, 45};
    StoreLevels(R"([{"StarCount":0}])");
    Hud.InitializeLevelUI();
    // The width is read from the laid-out object, so the test holds whatever size the layout gives
    // it.
    const float width = Object(BattleUIContent::STARS).GetComponent<Engine::RectTransform>()->Size().x;
    auto x = [this](int i) { return Star(i).GetComponent<Engine::RectTransform>()->AnchoredPosition.x; };
    EXPECT_FLOAT_EQ(x(0), -width);
    EXPECT_FLOAT_EQ(x(1), -width * 60 / 90);
    EXPECT_FLOAT_EQ(x(2), -width * 0.5f);
}

// The list has one entry and level 4 would need the fourth. The HUD logs an error and carries on
// as if no star were won, so all three stay visible.
TEST_F(BattleScreenTest, AStoredListWithoutTheLevelShowsNoStarsWonRatherThanStoppingTheBattle) {
    Levels.Selected = 4;
    StoreLevels(R"([{"StarCount":3}])");
    Hud.InitializeLevelUI();
    EXPECT_EQ(Text(BattleUIContent::LEVEL_TITLE), "Level 4");
    EXPECT_TRUE(Object(BattleUIContent::STARS_BAR).ActiveSelf());
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Star(i).ActiveSelf());
    EXPECT_TRUE(Log->Contains(Engine::LogLevel::Error, "no level 4"));
}

// Exists false means no stopwatch is set at all, which differs from one that is set but paused.
// Bar is the expected slider value from 0 to 1.
struct StarsCase {
    const char* Name;
    GameModeType Mode;
    bool Exists;
    bool Running;
    float Seconds;
    float Bar;
    std::vector<bool> Reachable;  // per star: 90, 60, 40 s
};

class BattleScreenStarsTest : public BattleScreenTest, public ::testing::WithParamInterface<StarsCase> {};

// The bar shows 1 - seconds / 90, never below 0: 30 s gives 2/3 and 120 s gives 0. A star stays
// reachable only while the time is strictly below its own, so at exactly 60 s the 60 s star is
// lost. In the other modes, or with the stopwatch paused or absent, the bar stays full.
TEST_P(BattleScreenStarsTest, TheStarsBarFollowsTheRunsStopwatchOnlyInALevelOrTheFirstRun) {
    const StarsCase& row = GetParam();
    StoreLevels(R"([{"StarCount":0}])");
    Hud.InitializeLevelUI();
    // Set after the level UI is built, so every row starts from the same screen and only the mode
    // and the stopwatch make the difference.
    Mode.SetGameMode(row.Mode);
    if (row.Exists) Stopwatches.Set(STARS_TIMER, row.Running, row.Seconds);
    World.Frame();
    EXPECT_NEAR(StarsBar(), row.Bar, 1e-5f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(StarSprite(i), row.Reachable[i] ? BattleUIContent::ACTIVE_STAR_SPRITE : BattleUIContent::INACTIVE_STAR_SPRITE)
            << "star " << i;
    }
}

// The row names hold spaces and commas, which test names may not, so CaseName makes the name from
// the index and the text.
INSTANTIATE_TEST_SUITE_P(
    Stopwatch, BattleScreenStarsTest,
    ::testing::Values(StarsCase{"level, a third of the time", GameModeType::Level, true, true, 30, 2.0f / 3, {true, true, true}},
                      StarsCase{"time equal to a star's", GameModeType::Level, true, true, 60, 1.0f / 3, {true, false, false}},
                      StarsCase{"beyond the longest", GameModeType::Level, true, true, 120, 0, {false, false, false}},
                      StarsCase{"first run", GameModeType::Tutorial, true, true, 45, 0.5f, {true, true, false}},
                      StarsCase{"stopwatch paused", GameModeType::Level, true, false, 45, 1, {true, true, true}},
                      StarsCase{"no stopwatch yet", GameModeType::Level, false, false, 0, 1, {true, true, true}},
                      StarsCase{"endless run", GameModeType::Endless, true, true, 45, 1, {true, true, true}}),
    [](const auto& info) { return TestSupport::CaseName(info.index, info.param.Name); });

TEST_F(BattleScreenTest, AnEndlessRunShowsTheRecordAndTheScoreWhole) {
    Endless.Record = 340;
    Hud.InitializeEndlessUI();
    EXPECT_FALSE(Object(BattleUIContent::LEVEL_MODE).ActiveSelf());
    EXPECT_TRUE(Object(BattleUIContent::ENDLESS_MODE).ActiveSelf());
    EXPECT_EQ(Text(BattleUIContent::ENDLESS_RECORD), "Record: 340");
    EXPECT_EQ(Text(BattleUIContent::ENDLESS_SCORE), "Score: 0");
    // The fraction is cut off, not rounded: 12.9 shows as 12.
    Hud.UpdateEndlessScore(12.9f);
    EXPECT_EQ(Text(BattleUIContent::ENDLESS_SCORE), "Score: 12");
}

TEST_F(BattleScreenTest, PauseOpensThePausePopupStopsTheGameThenTellsTheBattle) {
    int paused = 0;
    // Starts at a value no time scale has, so the check for 0 below fails if the handler never
    // runs.
    float scaleWhenTold = -1;
    Hud.OnPauseClicked.Subscribe([&] {
        ++paused;
        scaleWhenTold = Engine::Time::TimeScale();
        // Checked inside the handler, because the order matters: the popup must be open and time
        // stopped before the battle hears of the pause.
        EXPECT_EQ(Opened, std::vector{PopupTypes::Pause});
    });
    World.Frame();
    ASSERT_TRUE(Engine::UITesting::Click(Hud.Owner(), BattleUIContent::PAUSE_BUTTON));
    EXPECT_EQ(paused, 1);
    EXPECT_EQ(Sequence.Stopped, 1);
    EXPECT_FLOAT_EQ(scaleWhenTold, 0.0f);
    EXPECT_EQ(World.Audio.Played.back(), "UiSounds/Button");
}

TEST_F(BattleScreenTest, SkippingACutsceneTellsTheCutsceneAndHidesTheButton) {
    int skipped = 0;
    Hud.OnSkipCutscene.Subscribe([&] { ++skipped; });
    // The button has to be turned on first. The tap then hides it again without another call from
    // the test.
    Hud.ChangeSkipButtonActivity(true);
    World.Frame();
    ASSERT_TRUE(Engine::UITesting::Click(Hud.Owner(), BattleUIContent::SKIP_BUTTON));
    EXPECT_EQ(skipped, 1);
    EXPECT_FALSE(Object(BattleUIContent::SKIP_BUTTON).ActiveSelf());
}

TEST_F(BattleScreenTest, PanelsGoTogetherForACutsceneAndControlsLockForAHit) {
    Hud.ChangeGamePanelsActivity(false);
    for (const char* path : {BattleUIContent::JOYSTICK, BattleUIContent::SPELLS, BattleUIContent::PROGRESS,
                             BattleUIContent::INDICATORS}) {
        EXPECT_FALSE(Object(path).ActiveSelf()) << path;
    }
    Hud.ChangeGamePanelsActivity(true);
    EXPECT_TRUE(Object(BattleUIContent::INDICATORS).ActiveSelf());

    // Locking leaves the panel in view and only stops its input, while the joystick is switched
    // off entirely.
    Hud.ChangeInteractability(false);
    EXPECT_FALSE(Object(BattleUIContent::MAIN_PANEL).GetComponent<Engine::CanvasGroup>()->Interactable);
    EXPECT_FALSE(Hud.Joystick()->ActiveSelf());
    Hud.ChangeInteractability(true);
    EXPECT_TRUE(Object(BattleUIContent::MAIN_PANEL).GetComponent<Engine::CanvasGroup>()->Interactable);
    EXPECT_TRUE(Hud.Joystick()->ActiveSelf());
}

TEST_F(BattleScreenTest, TheMissingManaHintHidesItselfInGameTimeOnly) {
    Hud.ShowMissingManaHint(12);
    Engine::GameObject& hint = Object(BattleUIContent::HINT);
    EXPECT_TRUE(hint.ActiveSelf());
    EXPECT_EQ(Text(BattleUIContent::HINT_TEXT), "Not enough mana: 12");

    // While the game is stopped the bubble stays.
    Sequence.StopGame();
    // Five seconds is well over the hint's lifetime, so a timer running on real time would have
    // hidden it here.
    World.Run(5);
    EXPECT_TRUE(hint.ActiveSelf());
    Sequence.StartGame();
    // 2.4 s of game time is just short of the 2.5 s limit, and the further 0.5 s also covers the
    // hiding state.
    World.Run(2.4f);
    EXPECT_TRUE(hint.ActiveSelf());
    World.Run(0.5f);
    EXPECT_FALSE(hint.ActiveSelf()) << "gone 2.5 s of game time later, after its hiding state";
}

TEST_F(BattleScreenTest, ASecondHintDoesNotPutOffTheFirstHide) {
    UI::Widgets::Hint& hint = *Hud.Hint();
    // The widget is used directly here, without ShowMissingManaHint, so the test has to activate
    // its object itself.
    hint.Owner().SetActive(true);
    hint.Show();
    World.Run(1);
    hint.Show();
    auto* animator = hint.Owner().GetComponent<Engine::Animator>();
    // 1 + 1.45 gives 2.45 s, just before the first hide, and the next 0.1 s crosses 2.5 s. A timer
    // restarted by the second Show would not fire until 3.5 s.
    World.Run(1.45f);
    EXPECT_NE(animator->CurrentState(), "HintHide");
    World.Run(0.1f);
    EXPECT_EQ(animator->CurrentState(), "HintHide") << "hiding 2.5 s after the first show";
}

// The first run: its stars, level 0, and the settings button in place of the pause button, whose
// popup stops the game until it closes.
TEST_F(BattleScreenTest, TheFirstRunSwapsPauseForSettingsAndClosingSettingsStartsTheGameOnce) {
    // In the first run the won stars come from this record and not from the level list: a
    // StarCount of 2 hides Star0 and Star1.
    World.Storage.Records[Services::Storage::StorageConstants::TUTORIAL_DATA_KEY] =
        R"({"IsTutorialStarted":true,"IsTutorialCompleted":false,"CurrentState":1,"StarCount":2})";
    // Turned on beforehand, so that finding it hidden below proves InitializeTutorialUI did it.
    Hud.ChangeSkipButtonActivity(true);
    Hud.InitializeTutorialUI();
    EXPECT_EQ(Text(BattleUIContent::LEVEL_TITLE), "Level 0");
    EXPECT_FALSE(Star(0).ActiveSelf());
    EXPECT_FALSE(Star(1).ActiveSelf());
    EXPECT_TRUE(Star(2).ActiveSelf());
    EXPECT_FALSE(Object(BattleUIContent::PAUSE_BUTTON).ActiveSelf());
    EXPECT_FALSE(Object(BattleUIContent::SKIP_BUTTON).ActiveSelf());
    ASSERT_TRUE(Object(BattleUIContent::SETTINGS_BUTTON).ActiveSelf());

    World.Frame();
    ASSERT_TRUE(Engine::UITesting::Click(Hud.Owner(), BattleUIContent::SETTINGS_BUTTON));
    EXPECT_EQ(Sequence.Stopped, 1);
    EXPECT_EQ(Opened, std::vector{PopupTypes::Settings});

    // The HUD is waiting for Settings to close, so it must look at which popup was hidden and
    // ignore this one.
    World.Popups().ShowPopup(PopupTypes::Pause);
    World.Popups().HidePopup(PopupTypes::Pause);
    EXPECT_EQ(Sequence.Started, 0) << "another popup closing does not start the game";
    World.Popups().HidePopup(PopupTypes::Settings);
    EXPECT_EQ(Sequence.Started, 1);
    // Opened here without the button, so the game was not stopped. The wait from the first press
    // must already be over, or this close would start the game a second time.
    World.Popups().ShowPopup(PopupTypes::Settings);
    World.Popups().HidePopup(PopupTypes::Settings);
    EXPECT_EQ(Sequence.Started, 1) << "once";
}

} // namespace

namespace {

// Where no Settings popup can open (the game has none registered), the button's stop must not
// leave the first run stopped for good: the game goes on at once, press after press.
class BattleScreenWithoutSettingsTest : public ::testing::Test, public BattleUIWorld {
protected:
    // The false argument sets up the world without a Settings popup.
    BattleScreenWithoutSettingsTest() : BattleUIWorld(false), Hud(ShowHud()) {}
    BattleScreen& Hud;
};

TEST_F(BattleScreenWithoutSettingsTest, TheFirstRunsSettingsButtonLeavesTheGameRunning) {
    Hud.InitializeTutorialUI();
    World.Frame();
    ASSERT_TRUE(Engine::UITesting::Click(Hud.Owner(), BattleUIContent::SETTINGS_BUTTON));
    // The press still stops the game, but as no popup will ever close to restart it, the start
    // follows within the same tap.
    EXPECT_EQ(Sequence.Stopped, 1);
    EXPECT_EQ(Sequence.Started, 1);
    World.Frame();
    ASSERT_TRUE(Engine::UITesting::Click(Hud.Owner(), BattleUIContent::SETTINGS_BUTTON));
    // A second press behaves like the first, so the recovery is not used up after one go.
    EXPECT_EQ(Sequence.Started, 2);
    EXPECT_TRUE(Opened.empty());
}

} // namespace

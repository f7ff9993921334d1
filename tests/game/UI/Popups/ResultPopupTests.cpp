/*
 * Checks what the result popup shows after a battle and what its exits do. The fixture is itself
 * the battle world, so a test sets the fakes for levels, tutorial and game mode directly, and does
 * so before Draw, which decides by them. Open stops the game and shows the popup, Draw fills in
 * the outcome, and DrawRewards and DrawScore add the award and the score. Exits are then clicked,
 * and their effects are read from the recorded scene loads, the selected levels and the time
 * scale.
 */
#include "game/UI/BattleUIWorld.h"
#include "support/CaseName.h"

#include "GamePlay/Rewards/RewardResult.h"
#include "UI/Popups/Variables/Result/ResultPopup.h"

#include "engine/UI/Button.h"
#include "engine/UI/Image.h"

#include <gtest/gtest.h>

using namespace BattleUITests;
using Content::BattleUIContent;
using GamePlay::GameModes::GameModeType;
using Services::Currency::CurrencyType;
using Tutorial::TutorialStateType;
using UI::Popups::PopupTypes;
using UI::Popups::Variables::Result::ResultPopup;

namespace {

class ResultPopupTest : public ::testing::Test, public BattleUIWorld {
protected:
    // The battle ends with the game stopped; the popup opens over it.
    ResultPopup& Open() {
        // Brings the time scale to 0, so the exit tests can tell by a scale of 1 that the game was
        // started again.
        Sequence.StopGame();
        World.Popups().ShowPopup(PopupTypes::Result);
        auto* popup = dynamic_cast<ResultPopup*>(World.Popups().GetPopup(PopupTypes::Result));
        // Throws because the fatal gtest assertions work only in functions returning void, and
        // this one has to return a reference.
        if (!popup) throw std::runtime_error("no result popup");
        // The text, badge, exit and star helpers read this member, so Open must run before them.
        Popup = popup;
        World.Frame();
        return *popup;
    }

    std::string Text(const char* path) { return Label(Popup->Owner(), path); }
    std::string Header() { return Text(BattleUIContent::RESULT_HEADER); }
    std::string Badge() { return Piece(Popup->Owner(), BattleUIContent::RESULT_HEADER_IMAGE).GetComponent<Engine::Image>()->SpriteName; }
    // The exits shown, in the row's order: M(ain menu), S(ettings), R(estart), N(ext level).
    std::string Exits() {
        std::string shown;
        // Asks whether a button is shown, not whether it can be pressed: a disabled next-level
        // button still counts as N.
        if (Popup->MainMenuButton()->Owner().ActiveSelf()) shown += 'M';
        if (Popup->SettingsButton()->Owner().ActiveSelf()) shown += 'S';
        if (Popup->RestartButton()->Owner().ActiveSelf()) shown += 'R';
        if (Popup->NextLevelButton()->Owner().ActiveSelf()) shown += 'N';
        return shown;
    }
    int StarsShown() {
        int earned = 0;
        for (int i = 0; i < BattleUIContent::RESULT_STAR_IMAGES; ++i) {
            // The images are named Star0, Star1 and so on. A star counts as earned by its sprite,
            // since unearned ones are there too with another picture.
            std::string path = std::string(BattleUIContent::RESULT_STARS) + "/Star" + std::to_string(i);
            if (Piece(Popup->Owner(), path.c_str()).GetComponent<Engine::Image>()->SpriteName == BattleUIContent::ACTIVE_STAR_SPRITE) {
                ++earned;
            }
        }
        return earned;
    }
    static GamePlay::Rewards::RewardResult Award(std::initializer_list<std::pair<CurrencyType, int>> totals) {
        GamePlay::Rewards::RewardResult award;
        // Only the listed currencies enter the award. One left out is absent rather than 0, and
        // the popup treats the two differently.
        for (auto [type, amount] : totals) award.UpdateReward(type, amount);
        return award;
    }

    // Turns false once the popup is destroyed, which is how tests see that a close has finished.
    Engine::ObjectRef<ResultPopup> Popup;
};

TEST_F(ResultPopupTest, AVictoryOffersTheMenuPlayingAgainAndTheNextLevel) {
    Levels.Selected = 4;
    ResultPopup& popup = Open();
    popup.Draw(true);
    EXPECT_EQ(Header(), "Victory");
    EXPECT_EQ(Badge(), BattleUIContent::WIN_SPRITE);
    EXPECT_EQ(Exits(), "MRN");
    EXPECT_TRUE(popup.NextLevelButton()->Interactable);
    EXPECT_TRUE(World.Fader()->ActiveSelf()) << "the battle behind it is dimmed";
}

struct NextCase {
    const char* Name;
    int Selected;
    bool Usable;
};

// The base fixture is already a gtest Test, so only the parameter interface is added here.
class ResultNextLevelTest : public ResultPopupTest, public ::testing::WithParamInterface<NextCase> {};

TEST_P(ResultNextLevelTest, TheNextLevelIsThereUntilTheLastLevel) {
    Levels.Count = 10;
    Levels.Selected = GetParam().Selected;
    ResultPopup& popup = Open();
    popup.Draw(true);
    EXPECT_EQ(popup.NextLevelButton()->Interactable, GetParam().Usable);
    // The result is not asserted because the disabled button is clicked as well. What counts is
    // the selection: one for level 9 of 10, none for level 10.
    Engine::UITesting::Click(popup.NextLevelButton()->Owner());
    EXPECT_EQ(Levels.Selections.size(), GetParam().Usable ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Levels, ResultNextLevelTest,
                         ::testing::Values(NextCase{"level 9 of 10", 9, true}, NextCase{"level 10 of 10", 10, false}),
                         [](const auto& info) { return TestSupport::CaseName(info.index, info.param.Name); });

TEST_F(ResultPopupTest, AnEndlessDefeatShowsTheWaysBackTheAwardAndTheScoreAgainstTheRecord) {
    ResultPopup& popup = Open();
    popup.Draw(false);
    popup.DrawRewards(Award({{CurrencyType::Coin, 30}, {CurrencyType::Crystal, 2}}), GameModeType::Endless);
    // The record comes first and the score of this run second, so 500 lands in the record label
    // and 420 in the score label.
    popup.DrawScore(500, 420);
    EXPECT_EQ(Header(), "Defeat");
    EXPECT_EQ(Badge(), BattleUIContent::LOSE_SPRITE);
    EXPECT_EQ(Exits(), "MSR");
    EXPECT_EQ(Text(BattleUIContent::RESULT_COINS), "30");
    EXPECT_EQ(Text(BattleUIContent::RESULT_CRYSTALS), "2");
    EXPECT_EQ(StarsShown(), 0) << "an endless run reads no level's stars";
    EXPECT_TRUE(Piece(popup.Owner(), BattleUIContent::RESULT_SCORE_PANEL).ActiveSelf());
    EXPECT_EQ(Text(BattleUIContent::RESULT_SCORE), "Score: 420");
    EXPECT_EQ(Text(BattleUIContent::RESULT_RECORD), "Record: 500");
}

TEST_F(ResultPopupTest, ALevelShowsItsStoredStarsUnlessTheAwardBringsItsOwn) {
    Levels.StarCount = 2;
    ResultPopup& popup = Open();
    popup.Draw(false);
    popup.DrawRewards(Award({{CurrencyType::Coin, 12}}), GameModeType::Level);
    // The award holds no stars, so the two stored for the level are shown.
    EXPECT_EQ(StarsShown(), 2);
    EXPECT_EQ(Text(BattleUIContent::RESULT_CRYSTALS), "0") << "a currency the award lacks stays as it was";
    EXPECT_FALSE(Piece(popup.Owner(), BattleUIContent::RESULT_SCORE_PANEL).ActiveSelf());

    popup.DrawRewards(Award({{CurrencyType::Coin, 60}, {CurrencyType::Star, 1}}), GameModeType::Level);
    // The award's own single star replaces the stored two.
    EXPECT_EQ(StarsShown(), 1);
    // A second drawing overwrites the first: 60, not 12 + 60 = 72.
    EXPECT_EQ(Text(BattleUIContent::RESULT_COINS), "60");
}

class ResultFirstRunTest : public ResultPopupTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ResultFirstRunTest, TheFirstRunEndsWithCongratulationsAndOnlyTheMenu) {
    // Only this state together with the tutorial mode makes a first run. The parameter is won or
    // lost, and both must look the same.
    Tutorial.State = TutorialStateType::Game;
    Mode.SetGameMode(GameModeType::Tutorial);
    ResultPopup& popup = Open();
    popup.Draw(GetParam());
    EXPECT_EQ(Header(), "Congratulations!");
    EXPECT_EQ(Exits(), "M");
    EXPECT_EQ(Badge(), BattleUIContent::WIN_SPRITE) << "the template's picture stays";
    EXPECT_TRUE(Tutorial.Changes.empty());
}

INSTANTIATE_TEST_SUITE_P(Outcomes, ResultFirstRunTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Won" : "Lost"); });

// A player who lost the first run and left it can play a campaign level before winning it: that
// level ends as a level, with its own exits.
TEST_F(ResultPopupTest, ACampaignLevelPlayedBeforeTheFirstRunIsWonEndsAsALevel) {
    Tutorial.State = TutorialStateType::Game;
    // The tutorial state is the same as in the first run; the game mode alone makes the
    // difference.
    Mode.SetGameMode(GameModeType::Level);
    ResultPopup& popup = Open();
    popup.Draw(true);
    EXPECT_EQ(Header(), "Victory");
    EXPECT_EQ(Exits(), "MRN");
    // Drawing again on the same popup must hide the next level and bring the settings back, so no
    // exit lingers from the earlier outcome.
    popup.Draw(false);
    EXPECT_EQ(Header(), "Defeat");
    EXPECT_EQ(Exits(), "MSR");
}

TEST_F(ResultPopupTest, WinningTheLevelThatOpensTheFirstSpecialSlotMovesTheTutorialOnOnce) {
    Tutorial.State = TutorialStateType::WaitNeededLevel;
    Tutorial.FirstSpecialSlotLevel = 3;
    Levels.Selected = 3;
    ResultPopup& popup = Open();
    popup.Draw(true);
    EXPECT_EQ(Tutorial.Changes, std::vector{TutorialStateType::UnlockedSpecialSpell});
    EXPECT_EQ(Header(), "Victory");
    // The win that moves the tutorial on leaves only the way to the menu.
    EXPECT_EQ(Exits(), "M");

    // The step has been taken already, so the same win is now an ordinary victory with its usual
    // exits.
    popup.Draw(true);
    EXPECT_EQ(Tutorial.Changes.size(), 1u);
    EXPECT_EQ(Exits(), "MRN");
}

TEST_F(ResultPopupTest, WinningAnotherLevelOrLosingThatOneLeavesTheTutorialWaiting) {
    Tutorial.State = TutorialStateType::WaitNeededLevel;
    Tutorial.FirstSpecialSlotLevel = 3;
    // Two near misses: level 2 is won but is not the awaited level 3, then level 3 is played but
    // lost.
    Levels.Selected = 2;
    ResultPopup& popup = Open();
    popup.Draw(true);
    Levels.Selected = 3;
    popup.Draw(false);
    EXPECT_TRUE(Tutorial.Changes.empty());
    EXPECT_EQ(Exits(), "MSR");
}

TEST_F(ResultPopupTest, TheMainMenuLoadsTheMenuRestartsTimeAndClosesOnceHoweverOftenItIsPressed) {
    ResultPopup& popup = Open();
    popup.Draw(true);
    ASSERT_TRUE(Engine::UITesting::Click(popup.MainMenuButton()->Owner()));
    EXPECT_EQ(Loader.Loads, std::vector<std::string>{"MainMenu MainMenu loading"});
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f) << "in the same step as the load";
    EXPECT_EQ(World.Audio.Played.back(), "UiSounds/CloseButton");
    // The popup is still on screen while it closes, so both buttons can be pressed again; neither
    // may start another load.
    Engine::UITesting::Click(popup.MainMenuButton()->Owner());
    Engine::UITesting::Click(popup.RestartButton()->Owner());
    EXPECT_EQ(Loader.Loads.size(), 1u) << "a closing popup takes no second way out";
    World.Run(0.6f);
    EXPECT_FALSE(Popup);
}

TEST_F(ResultPopupTest, PlayingAgainReloadsTheBattleWithItsScreenAndStartsTheGame) {
    ResultPopup& popup = Open();
    popup.Draw(false);
    ASSERT_TRUE(Engine::UITesting::Click(popup.RestartButton()->Owner()));
    EXPECT_EQ(Loader.Loads, std::vector<std::string>{"GamePlay Battle loading"});
    // At least one start is required; the exact number is left open here.
    EXPECT_GE(Sequence.Started, 1);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(World.Audio.Played.back(), "UiSounds/Button");
}

TEST_F(ResultPopupTest, TheNextLevelIsSelectedAndItsBattleScreenStandsBeforeTheLoad) {
    Levels.Selected = 5;
    ResultPopup& popup = Open();
    popup.Draw(true);
    std::vector<UI::Screens::ScreenTypes> screens;
    World.Screens().OnScreenShowed.Subscribe([&](UI::Screens::ScreenTypes type) {
        screens.push_back(type);
        // Screens and loads are recorded in separate lists, so their order can be checked only at
        // the moment the screen appears.
        EXPECT_TRUE(Loader.Loads.empty()) << "the screen comes first";
    });
    ASSERT_TRUE(Engine::UITesting::Click(popup.NextLevelButton()->Owner()));
    // Level 5 was selected, so the next one is 5 + 1 = 6.
    EXPECT_EQ(Levels.Selections, std::vector{6});
    EXPECT_EQ(screens, std::vector{UI::Screens::ScreenTypes::Battle});
    EXPECT_NE(World.Screens().GetScreen(UI::Screens::ScreenTypes::Battle), nullptr);
    // The load names the Intro screen, unlike playing again, which names Battle; here the battle
    // screen is already standing.
    EXPECT_EQ(Loader.Loads, std::vector<std::string>{"GamePlay Intro loading"});
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
}

TEST_F(ResultPopupTest, SettingsOpenOnTopAndTheResultStays) {
    ResultPopup& popup = Open();
    popup.Draw(false);
    ASSERT_TRUE(Engine::UITesting::Click(popup.SettingsButton()->Owner()));
    EXPECT_EQ(Opened.back(), PopupTypes::Settings);
    // As long as the run that finishes a close in the main menu test, so a popup still there was
    // never closing.
    World.Run(0.6f);
    EXPECT_TRUE(Popup);
    EXPECT_TRUE(Loader.Loads.empty());
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.0f) << "the battle stays stopped behind the settings";
}

} // namespace

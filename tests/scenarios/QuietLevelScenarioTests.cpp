// A level played through the real game from a fresh start, as a player would, with nothing
// going wrong: the main menu, the campaign map, level 1 with one pause, the walk to the end door,
// the result popup and the way back to the menu. Nothing along the way may warn or fail.
#include "Content/BattleUIContent.h"
#include "Content/UIContent.h"
#include "UI/Popups/BasePopup.h"

#include "engine/Core/Log.h"
#include "engine/Core/Time.h"
#include "engine/Input/Input.h"
#include "engine/UI/UITesting.h"

#include "tests/support/CampaignDriver.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using UI::Popups::PopupTypes;
using UI::Screens::ScreenTypes;

class QuietLevelScenario : public TestSupport::CampaignDriver, public ::testing::Test {
protected:
    QuietLevelScenario() : CampaignDriver(1.0f / 60.0f) {}
    void SetUp() override { ASSERT_TRUE(StartGame()); }

    bool Walk(const std::function<bool()>& done) {
        Engine::Input::SetAxis("Horizontal", 1);
        bool reached = RunUntil(done, 30);
        Engine::Input::SetAxis("Horizontal", 0);
        return reached;
    }

    // Every warning and error logged since the last look, one a line.
    std::string Complaints() {
        std::string lines;
        for (const Engine::LogEntry& entry : Log->Entries) {
            if (entry.Level == Engine::LogLevel::Info) continue;
            lines += std::string(Engine::LogLevelName(entry.Level)) + ": " + entry.Message + "\n";
        }
        Log->Clear();
        return lines;
    }
};

TEST_F(QuietLevelScenario, PlayingLevelOneWithOnePauseToItsResultAndBackToTheMenuWarnsOfNothing) {
    EXPECT_EQ(Complaints(), "") << "the start-up";

    ASSERT_TRUE(OpenTheCampaignMap());
    ASSERT_TRUE(TapLevel(1));
    ASSERT_TRUE(IntoTheBattle());
    EXPECT_EQ(Complaints(), "") << "the battle's start";
    // A walk to the door, not a fight: the enemies are another story.
    Hero().CharacterModel()->Health().ChangeIsImmortality(true);

    // Out of the start room, so that the run's stopwatch runs, then one pause and back.
    ASSERT_TRUE(Walk([&] { return HeroAt().x > 15; }));
    Engine::GameObject& hud = Screen(ScreenTypes::Battle)->Owner();
    ASSERT_TRUE(Engine::UITesting::Click(hud, Content::BattleUIContent::PAUSE_BUTTON));
    App.Tick(Frame);
    UI::Popups::BasePopup* pause = UIManager().PopupsManager().GetPopup(PopupTypes::Pause);
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    const std::string resume = std::string(Content::UIContent::PANEL) + "/" + Content::UIContent::CONTINUE_BUTTON;
    ASSERT_TRUE(Engine::UITesting::Click(pause->Owner(), resume));
    ASSERT_TRUE(RunUntil([&] { return !Open(PopupTypes::Pause); }, 2));
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(Complaints(), "") << "the pause";

    ASSERT_TRUE(Walk([&] { return Result() != nullptr; })) << "stopped at x = " << HeroAt().x;
    RunUntil([] { return false; }, 1);
    EXPECT_EQ(Complaints(), "") << "the win";

    ASSERT_TRUE(BackToTheMenu());
    EXPECT_TRUE(Shown(ScreenTypes::MainMenu));
    EXPECT_FALSE(Open(PopupTypes::Result));
    EXPECT_EQ(Complaints(), "") << "the way back";
}

} // namespace

// A level played through the real game from a fresh start, as a player would, with nothing
// going wrong: the main menu, the campaign map, level 1 with one pause, the walk to the end door,
// the result popup and the way back to the menu. Nothing along the way may warn or fail.
#include "Content/BattleUIContent.h"
#include "Content/MenuContent.h"
#include "Content/SceneContent.h"
#include "Content/UIContent.h"
#include "GameRuntime.h"
#include "GamePlay/Entities/Character/CharacterControl.h"
#include "Installers/ProjectContext.h"
#include "Installers/SceneContext.h"
#include "UI/Managers/IUIManager.h"
#include "UI/Popups/BasePopup.h"
#include "UI/Popups/Variables/Result/ResultPopup.h"
#include "UI/Screens/Base/BaseScreen.h"
#include "UI/Screens/GameModes/CampaignSubscreen.h"
#include "UI/Screens/GameModes/GameModesScreen.h"
#include "UI/Screens/GameModes/LevelElementView.h"

#include "engine/App/Application.h"
#include "engine/Core/Clock.h"
#include "engine/Core/Log.h"
#include "engine/Core/Time.h"
#include "engine/Input/Input.h"
#include "engine/Platform/ScopedPlatformSandbox.h"
#include "engine/Scene/GameObject.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Screen.h"
#include "engine/UI/Text.h"
#include "engine/UI/UITesting.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

namespace {

constexpr float FRAME = 1.0f / 60.0f;
using Content::MenuContent;
using UI::Popups::PopupTypes;
using UI::Screens::ScreenTypes;

// Declared first, so that it outlives the game that reads it.
struct WallClock {
    Engine::ManualClock Clock;
};

class QuietLevelScenario : public WallClock, public ::testing::Test {
protected:
    void SetUp() override {
        Clock.SetUtc(std::chrono::sys_days{std::chrono::year{2026} / 5 / 2} + std::chrono::hours{10});
        Engine::Clock::Set(&Clock);
        Engine::Screen::SetSize(1920, 1080);
        Engine::Input::Reset();
        Game.Start();
        ASSERT_TRUE(RunUntil([&] { return Shown(ScreenTypes::MainMenu) && !Open(PopupTypes::Loading); }));
    }
    void TearDown() override {
        Engine::Input::Reset();
        Engine::Clock::Set(nullptr);
    }

    bool RunUntil(const std::function<bool()>& done, float seconds = 20) {
        for (float t = 0; t < seconds; t += FRAME) {
            if (done()) return true;
            App.Tick(FRAME);
        }
        return done();
    }

    Engine::Container& Project() { return Installers::ProjectContext::Instance()->Container(); }
    UI::Managers::IUIManager& UIManager() { return Project().Resolve<UI::Managers::IUIManager>(); }
    UI::Screens::BaseScreen* Screen(ScreenTypes type) {
        return Installers::ProjectContext::Instance() ? UIManager().ScreensManager().GetScreen(type) : nullptr;
    }
    bool Shown(ScreenTypes type) {
        UI::Screens::BaseScreen* screen = Screen(type);
        return screen && screen->Canvas()->Enabled();
    }
    bool Open(PopupTypes type) {
        return Installers::ProjectContext::Instance() && UIManager().PopupsManager().GetPopup(type) != nullptr;
    }
    std::string SceneName() { return App.Scenes().ActiveScene().Name(); }
    GamePlay::Entities::Character::CharacterControl& Hero() {
        return Engine::GameObject::Find("SceneContext")
            ->GetComponent<Installers::SceneContext>()
            ->Container()
            .Resolve<GamePlay::Entities::Character::CharacterControl>();
    }
    float HeroX() { return Hero().GetTransform().Position().x; }
    UI::Popups::Variables::Result::ResultPopup* Result() {
        return dynamic_cast<UI::Popups::Variables::Result::ResultPopup*>(UIManager().PopupsManager().GetPopup(PopupTypes::Result));
    }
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

    Engine::ScopedPlatformSandbox Sandbox;
    Engine::ScopedLogCapture Log;
    Engine::Application App;
    GameRuntime Game{App, false};
};

TEST_F(QuietLevelScenario, PlayingLevelOneWithOnePauseToItsResultAndBackToTheMenuWarnsOfNothing) {
    EXPECT_EQ(Complaints(), "") << "the start-up";

    ASSERT_TRUE(Engine::UITesting::Click(Screen(ScreenTypes::MainMenu)->Owner(), MenuContent::PLAY_BUTTON));
    App.Tick(FRAME);
    ASSERT_TRUE(Shown(ScreenTypes::GameModes));
    auto* modes = dynamic_cast<UI::Screens::GameModes::GameModesScreen*>(Screen(ScreenTypes::GameModes));
    ASSERT_TRUE(Engine::UITesting::Click(modes->Campaign()->LevelViews().at(0)->Owner(), MenuContent::LEVEL_BUTTON));
    ASSERT_TRUE(RunUntil([&] { return SceneName() == Content::SceneContent::GAME_PLAY && !Open(PopupTypes::Loading); }));
    ASSERT_TRUE(Shown(ScreenTypes::Battle));
    EXPECT_EQ(Complaints(), "") << "the battle's start";
    // A walk to the door, not a fight: the enemies are another story.
    Hero().CharacterModel()->Health().ChangeIsImmortality(true);

    // Out of the start room, so that the run's stopwatch runs, then one pause and back.
    ASSERT_TRUE(Walk([&] { return HeroX() > 15; }));
    Engine::GameObject& hud = Screen(ScreenTypes::Battle)->Owner();
    ASSERT_TRUE(Engine::UITesting::Click(hud, Content::BattleUIContent::PAUSE_BUTTON));
    App.Tick(FRAME);
    UI::Popups::BasePopup* pause = UIManager().PopupsManager().GetPopup(PopupTypes::Pause);
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    const std::string resume = std::string(Content::UIContent::PANEL) + "/" + Content::UIContent::CONTINUE_BUTTON;
    ASSERT_TRUE(Engine::UITesting::Click(pause->Owner(), resume));
    ASSERT_TRUE(RunUntil([&] { return !Open(PopupTypes::Pause); }, 2));
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(Complaints(), "") << "the pause";

    ASSERT_TRUE(Walk([&] { return Result() != nullptr; })) << "stopped at x = " << HeroX();
    RunUntil([] { return false; }, 1);
    EXPECT_EQ(Complaints(), "") << "the win";

    ASSERT_TRUE(Engine::UITesting::Click(Result()->MainMenuButton()->Owner()));
    ASSERT_TRUE(RunUntil([&] { return SceneName() == Content::SceneContent::MAIN_MENU && !Open(PopupTypes::Loading); }));
    EXPECT_TRUE(Shown(ScreenTypes::MainMenu));
    EXPECT_FALSE(Open(PopupTypes::Result));
    EXPECT_EQ(Complaints(), "") << "the way back";
}

} // namespace

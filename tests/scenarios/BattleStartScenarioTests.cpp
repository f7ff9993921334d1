// Boots the real game, leaves the menu for the battle through the real scene loader with its
// Loading popup, and comes back: the battle's coordinator closes the popup the switch left open
// and leaves nothing of the battle behind on the way out.
#include "support/PastFirstRun.h"
#include "Content/SceneContent.h"
#include "GameRuntime.h"
#include "GamePlay/GameSystem.h"
#include "Installers/ProjectContext.h"
#include "Services/Scenes/ISceneLoader.h"
#include "UI/Managers/IUIManager.h"
#include "UI/Popups/Variables/LoadingPopup.h"

#include "engine/App/Application.h"
#include "engine/Core/Log.h"
#include "engine/Core/Time.h"
#include "engine/Platform/ScopedPlatformSandbox.h"
#include "engine/Scene/GameObject.h"
#include "engine/UI/Screen.h"

#include <gtest/gtest.h>

namespace {

// Drives the application in fixed simulated frames and checks the active scene, the Loading popup
// and the log around two scene switches. SetUp starts the game and waits for the menu; the test
// then requests each scene through the loader and polls with RunUntil, since the switches finish
// over later ticks.
constexpr float FRAME = 1.0f / 60.0f;

class BattleStartScenario : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Screen::SetSize(1920, 1080);
        Game.Start();
        // The scene name alone is not enough: the menu can be active while the popup is still
        // open.
        ASSERT_TRUE(RunUntil([&] { return Scene() == Content::SceneContent::MAIN_MENU && !Loading(); }));
    }

    template <typename Predicate>
    bool RunUntil(Predicate done, float seconds = 10) {
        // The condition is tested before each tick, so one that already holds costs no frame. The
        // limit counts game time: 10 seconds is about 600 ticks, however long they really take.
        for (float t = 0; t < seconds; t += FRAME) {
            if (done()) return true;
            App.Tick(FRAME);
        }
        // Catches a condition that the last tick made true.
        return done();
    }

    Engine::Container& Project() { return Installers::ProjectContext::Instance()->Container(); }
    std::string Scene() { return App.Scenes().ActiveScene().Name(); }
    UI::Popups::Variables::LoadingPopup* Loading() {
        // A null popup stays null through the cast, so null serves as "not open".
        return dynamic_cast<UI::Popups::Variables::LoadingPopup*>(
            Project().Resolve<UI::Managers::IUIManager>().PopupsManager().GetPopup(UI::Popups::PopupTypes::Loading));
    }
    GamePlay::GameSystem* Coordinator() {
        Engine::GameObject* object = Engine::GameObject::Find(Content::SceneContent::GAME_SYSTEM);
        return object ? object->GetComponent<GamePlay::GameSystem>() : nullptr;
    }
    void Load(Services::Scenes::SceneType scene, UI::Screens::ScreenTypes screen) {
        Project().Resolve<Services::Scenes::ISceneLoader>().LoadScene(scene, screen, true);
    }

    // Members are destroyed in reverse order: Game goes before the App it was given, and the log
    // capture outlives both.
    Engine::ScopedPlatformSandbox Sandbox;
    TestSupport::PastFirstRun FirstRun;
    Engine::ScopedLogCapture Log;
    Engine::Application App;
    GameRuntime Game{App, false};
};

TEST_F(BattleStartScenario, TheBattleClosesTheLoadingPopupHalfASecondAfterItsStartAndTheWayBackLeavesNoErrors) {
    Load(Services::Scenes::SceneType::GamePlay, UI::Screens::ScreenTypes::Battle);
    // No tick has run yet, so the popup has to be opened within the LoadScene call itself.
    ASSERT_NE(Loading(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return Scene() == Content::SceneContent::GAME_PLAY; }));
    GamePlay::GameSystem* coordinator = Coordinator();
    ASSERT_NE(coordinator, nullptr);
    EXPECT_NE(Loading(), nullptr) << "the switch leaves the popup to the battle";

    App.TickFor(0.3f, FRAME);
    EXPECT_NE(Loading(), nullptr) << "not before half a second of the battle";
    // Together with the 0.3 seconds above, this accepts a close up to about 3.3 seconds after the
    // scene appears.
    ASSERT_TRUE(RunUntil([&] { return coordinator->IsStarted() && !Loading(); }, 3));
    EXPECT_EQ(Engine::Time::TimeScale(), 1);

    Load(Services::Scenes::SceneType::MainMenu, UI::Screens::ScreenTypes::MainMenu);
    ASSERT_TRUE(RunUntil([&] { return Scene() == Content::SceneContent::MAIN_MENU && !Loading(); }));
    EXPECT_EQ(Coordinator(), nullptr);
    // Screens that are still to come say so; nothing else may go wrong.
    for (const Engine::LogEntry& entry : Log->Entries) {
        if (entry.Level == Engine::LogLevel::Error && entry.Message.find("Not filled screen") == std::string::npos)
            ADD_FAILURE() << entry.Message;
    }
}

} // namespace

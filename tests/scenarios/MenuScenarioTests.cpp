// Boots the real game headless from a fresh start and plays its menus with the mouse, as a
// player would: the main menu, the game modes screen and its campaign map, a tap on level 1,
// and the way back from a paused battle.
#include "support/PastFirstRun.h"
#include "Content/MenuContent.h"
#include "Content/SceneContent.h"
#include "Content/UIContent.h"
#include "GameRuntime.h"
#include "GamePlay/GameModes/GameMode.h"
#include "GamePlay/GameModes/Levels/LevelCollection.h"
#include "GamePlay/GameModes/Levels/LevelMapController.h"
#include "GamePlay/GameModes/Levels/LevelsManager.h"
#include "GamePlay/Map/MapManager.h"
#include "GamePlay/Map/Rooms/Base/BaseRoom.h"
#include "Installers/ProjectContext.h"
#include "Services/Sequence/IGameplaySequence.h"
#include "UI/Managers/IUIManager.h"
#include "UI/Popups/BasePopup.h"
#include "UI/Popups/IPopupsManager.h"
#include "UI/Screens/Base/BaseScreen.h"
#include "UI/Screens/GameModes/CampaignSubscreen.h"
#include "UI/Screens/GameModes/GameModesScreen.h"
#include "UI/Screens/GameModes/LevelElementView.h"
#include "UI/Screens/IScreensManager.h"
#include "UI/Screens/MainMenu/MainMenuScreen.h"

#include "engine/App/Application.h"
#include "engine/Core/Log.h"
#include "engine/Core/Time.h"
#include "engine/Platform/ScopedPlatformSandbox.h"
#include "engine/Scene/GameObject.h"
#include "engine/Scene/Scene.h"
#include "engine/Scene/SceneManager.h"
#include "engine/UI/Button.h"
#include "engine/UI/Screen.h"
#include "engine/UI/UITesting.h"

#include <gtest/gtest.h>

namespace {

using Content::MenuContent;
using UI::Popups::PopupTypes;
using UI::Screens::ScreenTypes;

// One simulated frame in seconds. Time moves only when a test ticks the application, so ten
// seconds of waiting is about 600 ticks, however long they take on the clock.
constexpr float FRAME = 1.0f / 60.0f;

// Holds one running game per test and the helpers that play it. SetUp leaves the game on the main
// menu with the Loading popup closed; from there a test clicks buttons by path, ticks frames so
// the click can take effect, and reads the outcome from the screens, the popups, the active scene
// and the captured log. The helpers find services through the project's container, so those that
// do not check for it may run only after the start-up has built it.
class MenuScenario : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Screen::SetSize(1920, 1080);
        Game.Start();
        // Shown must come first: it is false while the project has no container, and the && then
        // keeps Open, which uses the container unchecked, from running too early.
        ASSERT_TRUE(RunUntil([&] { return Shown(ScreenTypes::MainMenu) && !Open(PopupTypes::Loading); }));
    }

    // Ticks the game until `done` holds or `seconds` of simulated time have passed. The condition
    // is tested before each tick, so one that already holds costs no frame.
    template <typename Predicate>
    bool RunUntil(Predicate done, float seconds = 10) {
        for (float t = 0; t < seconds; t += FRAME) {
            if (done()) return true;
            App.Tick(FRAME);
        }
        // The loop tests before it ticks, so the result of the last tick still has to be looked
        // at.
        return done();
    }

    // Null until the start-up has built the project's services.
    Engine::Container* Project() {
        Installers::ProjectContext* project = Installers::ProjectContext::Instance();
        return project ? &project->Container() : nullptr;
    }
    UI::Managers::IUIManager& UIManager() { return Project()->Resolve<UI::Managers::IUIManager>(); }
    GamePlay::GameModes::Levels::LevelsManager& Levels() {
        return Project()->Resolve<GamePlay::GameModes::Levels::LevelsManager>();
    }
    // Null before the services exist, when the manager has no such screen, and when the screen is
    // not a T.
    template <typename T = UI::Screens::BaseScreen>
    T* Screen(ScreenTypes type) {
        if (!Project()) return nullptr;
        return dynamic_cast<T*>(UIManager().ScreensManager().GetScreen(type));
    }
    // Existing is not enough: a screen can be kept with its canvas disabled, and that counts as
    // not shown.
    bool Shown(ScreenTypes type) {
        UI::Screens::BaseScreen* screen = Screen(type);
        return screen && screen->Canvas()->Enabled();
    }
    bool Open(PopupTypes type) { return UIManager().PopupsManager().GetPopup(type) != nullptr; }
    std::string SceneName() { return App.Scenes().ActiveScene().Name(); }

    // The screen must exist already; ask Shown or Screen first where that is in doubt.
    bool Click(ScreenTypes type, const char* path) { return Engine::UITesting::Click(Screen(type)->Owner(), path); }

    // Levels count from 1 and the views from 0, so level 1 is view 0. A number outside the map
    // makes at() throw. The game modes screen must have been opened before.
    UI::Screens::GameModes::LevelElementView& Node(int level) {
        auto* modes = Screen<UI::Screens::GameModes::GameModesScreen>(ScreenTypes::GameModes);
        return *modes->Campaign()->LevelViews().at(static_cast<std::size_t>(level - 1)).Get();
    }

    // From the main menu to the campaign map by the play button.
    void OpenCampaignMap() {
        ASSERT_TRUE(Click(ScreenTypes::MainMenu, MenuContent::PLAY_BUTTON));
        // One frame is all the change of screens is given.
        App.Tick(FRAME);
        ASSERT_TRUE(Shown(ScreenTypes::GameModes));
        EXPECT_FALSE(Shown(ScreenTypes::MainMenu));
    }

    // Taps level `level` on the map and waits for the battle scene, whose coordinator closes the
    // Loading popup once the battle has started.
    void PlayLevel(int level) {
        ASSERT_TRUE(Engine::UITesting::Click(Node(level).Owner(), MenuContent::LEVEL_BUTTON));
        ASSERT_TRUE(RunUntil([&] { return SceneName() == Content::SceneContent::GAME_PLAY; }));
        // Without this check the next wait would pass at once if the popup had never opened, and
        // the battle would be taken as started.
        ASSERT_TRUE(Open(PopupTypes::Loading));
        ASSERT_TRUE(RunUntil([&] { return !Open(PopupTypes::Loading); }));
    }

    // Members are built from here down and destroyed from the bottom up. The sandbox, the
    // first-run state and the log capture are therefore in place before the application exists and
    // outlast it, and Game, which is given App, goes before it.
    Engine::ScopedPlatformSandbox Sandbox;
    TestSupport::PastFirstRun FirstRun;
    Engine::ScopedLogCapture Log;
    Engine::Application App;
    GameRuntime Game{App, false};
};

TEST_F(MenuScenario, PlayOpensTheCampaignMapWithOnlyLevelOneOpenAndBackReturnsToTheMenu) {
    auto* menu = Screen<UI::Screens::MainMenu::MainMenuScreen>(ScreenTypes::MainMenu);
    ASSERT_NE(menu, nullptr);
    OpenCampaignMap();

    auto* modes = Screen<UI::Screens::GameModes::GameModesScreen>(ScreenTypes::GameModes);
    ASSERT_NE(modes, nullptr);
    const auto& nodes = modes->Campaign()->LevelViews();
    const auto& catalogue = Project()->Resolve<GamePlay::GameModes::Levels::LevelCollection>();
    ASSERT_EQ(nodes.size(), catalogue.Levels.size());
    // Keeps the loop below from passing on an empty or nearly empty map.
    ASSERT_GE(nodes.size(), 10u);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        EXPECT_EQ(nodes[i]->LevelNumber(), static_cast<int>(i) + 1);
        EXPECT_EQ(nodes[i]->LevelButton()->IsInteractable(), i == 0) << "level " << i + 1;
    }

    ASSERT_TRUE(Click(ScreenTypes::GameModes, MenuContent::BACK_BUTTON));
    App.Tick(FRAME);
    EXPECT_TRUE(Shown(ScreenTypes::MainMenu));
    EXPECT_FALSE(Shown(ScreenTypes::GameModes));
    // The map waits on the back stack and is the same one when played again.
    OpenCampaignMap();
    // Compares addresses: `modes` was taken at the first opening, so a second screen built beside
    // it would fail here.
    EXPECT_EQ(Screen(ScreenTypes::GameModes), modes);
    EXPECT_FALSE(Log->Contains(Engine::LogLevel::Error, ""));
}

TEST_F(MenuScenario, ButtonsWhoseScreensComeLaterSaySoAndTheMenuStays) {
    struct Case {
        const char* Path;
        const char* Message;
    };
    // The first four buttons lead to screens and the last two to pages, which word their message
    // differently.
    const Case cases[] = {{MenuContent::CONFIGURATION_BUTTON, "Not filled screen by type: Configuration"},
                          {MenuContent::SHOP_BUTTON, "Not filled screen by type: Shop"},
                          {MenuContent::BESTIARY_BUTTON, "Not filled screen by type: Bestiary"},
                          {MenuContent::LEADERBOARD_BUTTON, "Not filled screen by type: Leaderboard"},
                          {MenuContent::SETTINGS_BUTTON, "Not filled page by type: Settings"},
                          {MenuContent::ACCOUNT_BUTTON, "Not filled page by type: Account"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(Click(ScreenTypes::MainMenu, c.Path)) << c.Path;
        App.Tick(FRAME);
        // The log is not cleared between cases, so each message has to name its own target; a
        // shared text would be satisfied by an earlier click.
        EXPECT_TRUE(Log->Contains(Engine::LogLevel::Error, c.Message)) << c.Path;
        EXPECT_TRUE(Shown(ScreenTypes::MainMenu)) << c.Path;
    }
    // Still usable afterwards.
    OpenCampaignMap();
}

TEST_F(MenuScenario, TappingLevelOneStartsItsBattleBehindTheLoadingPopupWithItsCorridor) {
    OpenCampaignMap();
    auto& mode = Project()->Resolve<GamePlay::GameModes::GameMode>();
    // Set to another mode first, so that finding Level below shows the tap changed it.
    mode.SetGameMode(GamePlay::GameModes::GameModeType::Tutorial);
    ASSERT_TRUE(Engine::UITesting::Click(Node(1).Owner(), MenuContent::LEVEL_BUTTON));
    // No tick separates the tap from these four checks: the mode, the selected level, the popup
    // and the log line must all be there when the click returns.
    EXPECT_EQ(mode.Type, GamePlay::GameModes::GameModeType::Level);
    EXPECT_EQ(Levels().SelectedLevelForGame(), 1);
    EXPECT_TRUE(Open(PopupTypes::Loading));
    EXPECT_TRUE(Log->Contains(Engine::LogLevel::Info, "GamePlay scene loaded"));
    ASSERT_TRUE(RunUntil([&] { return SceneName() == Content::SceneContent::GAME_PLAY; }));

    // The battle's coordinator builds the map when the battle starts.
    auto* manager = Engine::GameObject::Find(Content::SceneContent::MAP_MANAGER)->GetComponent<GamePlay::Map::MapManager>();
    // About 30 frames for the battle to start; the controller is read only after them.
    App.TickFor(0.5f, FRAME);
    auto* corridor = dynamic_cast<GamePlay::GameModes::Levels::LevelMapController*>(manager->Controller());
    ASSERT_NE(corridor, nullptr);
    const auto& rooms = Levels().GetCurrentLevelConfig().RoomsData;
    // The start room, the end room, and what the character's entry into the start room streamed.
    ASSERT_GT(corridor->RoomHandler().size(), 2u);
    EXPECT_EQ(corridor->RoomHandler()[0].first, 0);
    // The entries stand in the order the rooms were made, not along the corridor: the end room
    // comes second. With six rooms its index would be 5.
    EXPECT_EQ(corridor->RoomHandler()[1].first, static_cast<int>(rooms.size()) - 1);
    EXPECT_EQ(manager->GetRoom(GamePlay::Map::Rooms::RoomType::Start)->GetTransform().Position().x, 0.0f);
}

TEST_F(MenuScenario, LeavingAPausedBattleByTheMainMenuButtonReturnsToTheMenu) {
    OpenCampaignMap();
    PlayLevel(1);
    // What the battle's pause button does: stop the game and open the pause popup.
    Project()->Resolve<Services::Sequence::IGameplaySequence>().StopGame();
    UIManager().PopupsManager().ShowPopup(PopupTypes::Pause);
    UI::Popups::BasePopup* pause = UIManager().PopupsManager().GetPopup(PopupTypes::Pause);
    ASSERT_NE(pause, nullptr);
    App.TickFor(0.5f, FRAME);
    // Half a second of frames has run since the stop, so this also shows that opening the popup
    // does not set time going again.
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);

    const std::string path = std::string(Content::UIContent::PANEL) + "/" + Content::UIContent::MAIN_MENU_BUTTON;
    ASSERT_TRUE(Engine::UITesting::Click(pause->Owner(), path));
    // Time runs and the menu shows as soon as the click returns, before the wait for the scene to
    // change.
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(Shown(ScreenTypes::MainMenu));
    ASSERT_TRUE(RunUntil([&] { return SceneName() == Content::SceneContent::MAIN_MENU && !Open(PopupTypes::Loading); }));
    EXPECT_FALSE(Open(PopupTypes::Pause));
    EXPECT_TRUE(Shown(ScreenTypes::MainMenu));
    // The level was only left: nothing of it changed.
    EXPECT_TRUE(Levels().Levels[0].IsFirstWin());
    // Index 1 is level 2, which a fresh start keeps closed.
    EXPECT_FALSE(Levels().Levels[1].IsOpened());
    OpenCampaignMap();
}

} // namespace

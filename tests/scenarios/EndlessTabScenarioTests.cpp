// Boots the real game headless from a fresh start and opens the endless tab with the mouse, as a
// player would: the main menu's play button, the game modes screen, the endless tab with its
// cards, the day's stars and the refill countdown; then the Easy card starts an endless battle.
#include "Content/MenuContent.h"
#include "Content/SceneContent.h"
#include "GameRuntime.h"
#include "GamePlay/GameModes/Endless/EndlessCollection.h"
#include "GamePlay/GameModes/Endless/EndlessManager.h"
#include "GamePlay/GameModes/GameMode.h"
#include "GamePlay/GameModes/Levels/LevelsManager.h"
#include "Installers/ProjectContext.h"
#include "UI/Managers/IUIManager.h"
#include "UI/Popups/IPopupsManager.h"
#include "UI/Screens/Base/BaseScreen.h"
#include "UI/Screens/GameModes/CampaignSubscreen.h"
#include "UI/Screens/GameModes/EndlessPanel.h"
#include "UI/Screens/GameModes/EndlessSubscreen.h"
#include "UI/Screens/GameModes/GameModesScreen.h"
#include "UI/Screens/IScreensManager.h"

#include "engine/App/Application.h"
#include "engine/Core/Log.h"
#include "engine/Json/EnumNames.h"
#include "engine/Platform/ScopedPlatformSandbox.h"
#include "engine/Scene/GameObject.h"
#include "engine/Scene/Scene.h"
#include "engine/Scene/SceneManager.h"
#include "engine/UI/Button.h"
#include "engine/UI/Screen.h"
#include "engine/UI/Text.h"
#include "engine/UI/UITesting.h"

#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <string>

namespace {

using Content::MenuContent;
using GamePlay::GameModes::Endless::GameDifficultyType;
using UI::Popups::PopupTypes;
using UI::Screens::ScreenTypes;

constexpr float FRAME = 1.0f / 60.0f;

class EndlessTabScenario : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Screen::SetSize(1920, 1080);
        Game.Start();
        ASSERT_TRUE(RunUntil([&] { return Shown(ScreenTypes::MainMenu) && !Open(PopupTypes::Loading); }));
    }

    template <typename Predicate>
    bool RunUntil(Predicate done, float seconds = 10) {
        for (float t = 0; t < seconds; t += FRAME) {
            if (done()) return true;
            App.Tick(FRAME);
        }
        return done();
    }

    Engine::Container& Project() { return Installers::ProjectContext::Instance()->Container(); }
    UI::Managers::IUIManager& UIManager() { return Project().Resolve<UI::Managers::IUIManager>(); }
    GamePlay::GameModes::Endless::EndlessManager& Endless() {
        return Project().Resolve<GamePlay::GameModes::Endless::EndlessManager>();
    }
    template <typename T = UI::Screens::BaseScreen>
    T* Screen(ScreenTypes type) {
        return dynamic_cast<T*>(UIManager().ScreensManager().GetScreen(type));
    }
    bool Shown(ScreenTypes type) {
        UI::Screens::BaseScreen* screen = Installers::ProjectContext::Instance() ? Screen(type) : nullptr;
        return screen && screen->Canvas()->Enabled();
    }
    bool Open(PopupTypes type) { return UIManager().PopupsManager().GetPopup(type) != nullptr; }
    std::string SceneName() { return App.Scenes().ActiveScene().Name(); }

    static std::string Card(GameDifficultyType type) {
        return std::string(MenuContent::ENDLESS_CARDS) + "/" + std::string(Engine::EnumToName(type).value());
    }
    std::string Label(const std::string& path) {
        Engine::GameObject* object = Engine::UITesting::FindByPath(Screen(ScreenTypes::GameModes)->Owner(), path);
        return object ? object->GetComponent<Engine::Text>()->Value : "<missing " + path + ">";
    }

    // The seconds to the next 00:00 UTC, by the test's own clock.
    static long long SecondsToUtcMidnight() {
        const auto now = std::chrono::system_clock::now();
        const auto midnight = std::chrono::floor<std::chrono::days>(now) + std::chrono::days(1);
        return std::chrono::duration_cast<std::chrono::seconds>(midnight - now).count();
    }

    Engine::ScopedPlatformSandbox Sandbox;
    Engine::ScopedLogCapture Log;
    Engine::Application App;
    GameRuntime Game{App, false};
};

TEST_F(EndlessTabScenario, TheEndlessTabShowsTheCardsTheStarsAndTheCountdownAndEasyStartsAnEndlessBattle) {
    ASSERT_TRUE(Engine::UITesting::Click(Screen(ScreenTypes::MainMenu)->Owner(), MenuContent::PLAY_BUTTON));
    App.Tick(FRAME);
    ASSERT_TRUE(Shown(ScreenTypes::GameModes));
    auto* modes = Screen<UI::Screens::GameModes::GameModesScreen>(ScreenTypes::GameModes);
    ASSERT_FALSE(modes->Endless()->Canvas()->Enabled()) << "the campaign tab comes first";

    ASSERT_TRUE(Engine::UITesting::Click(modes->Owner(), MenuContent::ENDLESS_TAB));
    App.Tick(FRAME);
    EXPECT_TRUE(modes->Endless()->Canvas()->Enabled());
    EXPECT_FALSE(modes->Campaign()->Canvas()->Enabled());

    // A fresh start: one level open, so only the difficulties that need none are.
    const int completed = Project().Resolve<GamePlay::GameModes::Levels::LevelsManager>().GetCompletedLevelsCount();
    ASSERT_EQ(completed, 1);
    const auto& collection = Endless().Collection();
    for (GameDifficultyType type : GamePlay::GameModes::Endless::ALL_GAME_DIFFICULTY_TYPES) {
        const std::string name(Engine::EnumToName(type).value());
        SCOPED_TRACE(name);
        const int unlock = collection.GetEndlessConfigByType(type)->CountCompletedLevelToUnlock;
        const bool open = completed >= unlock;
        auto* panel = modes->Endless()->Panel(type);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->Button()->IsInteractable(), open);
        EXPECT_EQ(panel->LockPanel()->ActiveInHierarchy(), !open);
        EXPECT_EQ(Label(Card(type) + "/Difficulty"), name);
        EXPECT_EQ(Label(Card(type) + "/Record"), "Record: 0");
        if (!open) {
            EXPECT_EQ(Label(Card(type) + "/Lock/Levels"), std::to_string(unlock) + " lvl");
        }
    }
    EXPECT_TRUE(modes->Endless()->Panel(GameDifficultyType::Easy)->Button()->IsInteractable()) << "open at once";
    EXPECT_FALSE(modes->Endless()->Panel(GameDifficultyType::Hard)->Button()->IsInteractable()) << "after a few levels";

    EXPECT_EQ(Label(MenuContent::ENDLESS_STARS_TODAY), "Stars today: " + std::to_string(collection.MaxStarsByDay) + "/" +
                                                           std::to_string(collection.MaxStarsByDay));
    std::smatch countdown;
    const std::string refill = Label(MenuContent::ENDLESS_REFILL);
    ASSERT_TRUE(std::regex_match(refill, countdown, std::regex(R"(Refill in (\d\d):(\d\d):(\d\d))"))) << refill;
    const long long shown =
        std::stoll(countdown[1]) * 3600 + std::stoll(countdown[2]) * 60 + std::stoll(countdown[3]);
    EXPECT_NEAR(static_cast<double>(shown), static_cast<double>(SecondsToUtcMidnight()), 2.0) << refill;
    EXPECT_LT(std::stoll(countdown[2]), 60);

    auto& mode = Project().Resolve<GamePlay::GameModes::GameMode>();
    Endless().SelectDifficulty(GameDifficultyType::Hard);
    ASSERT_TRUE(Engine::UITesting::Click(modes->Owner(), Card(GameDifficultyType::Easy)));
    EXPECT_EQ(mode.Type, GamePlay::GameModes::GameModeType::Endless);
    EXPECT_EQ(Endless().SelectedDifficultyForGame(), GameDifficultyType::Easy);
    EXPECT_TRUE(Open(PopupTypes::Loading));
    ASSERT_TRUE(RunUntil([&] { return SceneName() == Content::SceneContent::GAME_PLAY; }));
    ASSERT_TRUE(RunUntil([&] { return !Open(PopupTypes::Loading); }));
    EXPECT_TRUE(Shown(ScreenTypes::Battle));
    App.TickFor(2.0f, FRAME);
    EXPECT_EQ(SceneName(), Content::SceneContent::GAME_PLAY);
    EXPECT_FALSE(Log->Contains(Engine::LogLevel::Error, ""));
}

} // namespace

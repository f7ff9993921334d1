// Boots the real game headless from a fresh start and opens the endless tab with the mouse, as a
// player would: the main menu's play button, the game modes screen, the endless tab with its
// cards, the day's stars and the refill countdown; then the Easy card starts an endless battle.
// The wall clock is the driver's manual one, so the countdown reads exactly, also across midnight.
#include "tests/support/EndlessDriver.h"

#include "GamePlay/GameModes/Endless/EndlessCollection.h"
#include "Services/Storage/StorageService.h"
#include "UI/Screens/GameModes/EndlessPanel.h"

#include "engine/UI/Button.h"
#include "engine/UI/RectTransform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

using namespace std::chrono;
using Content::MenuContent;
using GamePlay::GameModes::Endless::GameDifficultyType;

class EndlessTabScenario : public ::testing::Test, public TestSupport::EndlessDriver {
protected:
    Engine::Rect RectOf(const std::string& path) {
        Engine::GameObject* object = Engine::UITesting::FindByPath(Modes()->Owner(), path);
        EXPECT_NE(object, nullptr) << path;
        return object ? object->GetComponent<Engine::RectTransform>()->ScreenRect() : Engine::Rect{};
    }
};

TEST_F(EndlessTabScenario, TheEndlessTabShowsTheCardsTheStarsAndTheCountdownAndEasyStartsAnEndlessBattle) {
    // 10:00:00 UTC by the driver's clock: fourteen hours to the refill at midnight.
    ASSERT_TRUE(StartGame());
    ASSERT_TRUE(OpenTheCampaignMap());
    auto* modes = Modes();
    ASSERT_FALSE(modes->Endless()->Canvas()->Enabled()) << "the campaign tab comes first";
    ASSERT_TRUE(Engine::UITesting::Click(modes->Owner(), MenuContent::ENDLESS_TAB));
    App.Tick(Frame);
    EXPECT_TRUE(modes->Endless()->Canvas()->Enabled());
    EXPECT_FALSE(modes->Campaign()->Canvas()->Enabled());

    // A fresh start: one level open, so only the difficulties that need none are.
    const int completed = Levels().GetCompletedLevelsCount();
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
        EXPECT_EQ(TabText(Card(type) + "/Difficulty"), name);
        EXPECT_EQ(TabText(Card(type) + "/Record"), "Record: 0");
        if (!open) {
            EXPECT_EQ(TabText(Card(type) + "/Lock/Levels"), std::to_string(unlock) + " lvl");
            // The lock and the levels needed stand clear of the record and the reward factor.
            for (const char* over : {"/Lock/Levels", "/Lock/Pill/Icon"}) {
                for (const char* line : {"/Record", "/Reward"}) {
                    const Engine::Rect met = RectOf(Card(type) + over).Intersect(RectOf(Card(type) + line));
                    EXPECT_EQ(met.Width * met.Height, 0.0f) << over << " over " << line;
                }
            }
        }
    }
    EXPECT_TRUE(modes->Endless()->Panel(GameDifficultyType::Easy)->Button()->IsInteractable()) << "open at once";
    EXPECT_FALSE(modes->Endless()->Panel(GameDifficultyType::Hard)->Button()->IsInteractable()) << "after a few levels";

    EXPECT_EQ(TabText(MenuContent::ENDLESS_STARS_TODAY), "Stars today: " + std::to_string(collection.MaxStarsByDay) + "/" +
                                                           std::to_string(collection.MaxStarsByDay));
    EXPECT_EQ(TabText(MenuContent::ENDLESS_REFILL), "Refill in 14:00:00");
    Clock.Advance(3 * 3600 + 25 * 60 + 51);
    App.Tick(Frame);
    EXPECT_EQ(TabText(MenuContent::ENDLESS_REFILL), "Refill in 10:34:09");

    auto& mode = Project().Resolve<GamePlay::GameModes::GameMode>();
    Endless().SelectDifficulty(GameDifficultyType::Hard);
    ASSERT_TRUE(Engine::UITesting::Click(modes->Owner(), Card(GameDifficultyType::Easy)));
    EXPECT_EQ(mode.Type, GamePlay::GameModes::GameModeType::Endless);
    EXPECT_EQ(Endless().SelectedDifficultyForGame(), GameDifficultyType::Easy);
    EXPECT_TRUE(Open(PopupTypes::Loading));
    ASSERT_TRUE(RunUntil([&] { return SceneName() == Content::SceneContent::GAME_PLAY; }));
    ASSERT_TRUE(RunUntil([&] { return !Open(PopupTypes::Loading); }));
    EXPECT_TRUE(Shown(ScreenTypes::Battle));
    App.TickFor(2.0f, Frame);
    EXPECT_EQ(SceneName(), Content::SceneContent::GAME_PLAY);
    EXPECT_FALSE(Log->Contains(Engine::LogLevel::Error, ""));
}

TEST_F(EndlessTabScenario, AcrossMidnightTheCountdownStartsAgainAndTheStarsOfTheDayAreBack) {
    // All but one of today's stars caught, two seconds before midnight UTC.
    Services::Storage::StorageService storage;
    storage.SaveText("EndlessStarsAvailableForPickup", "1");
    ASSERT_TRUE(StartGame());
    Clock.SetUtc(sys_days{year{2026} / 5 / 2} + hours{23} + minutes{59} + seconds{58});
    ASSERT_TRUE(OpenTheEndlessTab());
    const int full = Endless().Collection().MaxStarsByDay;
    ASSERT_GT(full, 1);
    EXPECT_EQ(TabText(MenuContent::ENDLESS_STARS_TODAY), "Stars today: 1/" + std::to_string(full));
    EXPECT_EQ(TabText(MenuContent::ENDLESS_REFILL), "Refill in 00:00:02");

    Clock.Advance(3);
    // The daily check runs once a second of play.
    RunUntil([] { return false; }, 1.1f);
    EXPECT_EQ(TabText(MenuContent::ENDLESS_REFILL), "Refill in 23:59:59");
    EXPECT_EQ(TabText(MenuContent::ENDLESS_STARS_TODAY), "Stars today: " + std::to_string(full) + "/" + std::to_string(full));
    EXPECT_EQ(storage.LoadText("EndlessStarsAvailableForPickup"), std::to_string(full));
}

} // namespace

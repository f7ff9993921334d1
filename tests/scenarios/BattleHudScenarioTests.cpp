// Reaches the battle as a player does (start-up, main menu, the scene loader with its Battle
// screen) and checks that the HUD follows the real character: lives, mana, the joystick, the
// locked controls while a hit plays out, the level's progress and its stars bar.
#include "BattleCorridor.h"
#include "game/UI/BattleUIFakes.h"
#include "GamePlay/GameModes/Levels/LevelsManager.h"

#include "Content/BattleUIContent.h"
#include "Services/Storage/IStorageService.h"
#include "Services/Storage/StorageConstants.h"
#include "UI/Screens/Battle/BattleScreen.h"

#include "engine/Core/Clock.h"
#include "engine/Localization/LocalizedText.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/Screen.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"
#include "engine/UI/UITesting.h"

#include <chrono>

namespace {

using BattleUIContent = Content::BattleUIContent;
using UI::Screens::Battle::BattleScreen;

// Declared first, so that they outlive the game that holds them.
struct BattleServices {
    Engine::ManualClock Clock;
};

class BattleHudScenario : public BattleServices, public ::testing::Test, public TestSupport::BattleDriver {
protected:
    void SetUp() override {
        Clock.SetUtc(std::chrono::sys_days{std::chrono::year{2026} / 3 / 14} + std::chrono::hours{9});
        Engine::Clock::Set(&Clock);
        Engine::Screen::SetSize(1920, 1080);
        OpenThroughMenu([this](Engine::Container& project) {
            // What the menu logs is not the battle's to answer for.
            Log->Clear();
            // Level 3 of the shipped campaign (star times 75, 50 and 35 s), won before with one star.
            auto& levels = project.Resolve<GamePlay::GameModes::Levels::LevelsManager>();
            levels.SelectLevel(3);
            levels.Levels.at(2).UpdateStarCount(1);
            project.Resolve<Services::Storage::IStorageService>().SaveText(
                Services::Storage::StorageConstants::LEVELS_DATA_KEY,
                R"([{"Level":1,"StarCount":3},{"Level":2,"StarCount":2},{"Level":3,"StarCount":1}])");
        });
        Hud = dynamic_cast<BattleScreen*>(UIManager().ScreensManager().GetScreen(UI::Screens::ScreenTypes::Battle));
    }
    void TearDown() override { Engine::Clock::Set(nullptr); }

    Engine::GameObject& Piece(const char* path) {
        Engine::GameObject* found = Engine::UITesting::FindByPath(Hud->Owner(), path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    const std::string& Label(const char* path) { return Piece(path).GetComponent<Engine::Text>()->Value; }
    float Fill(const char* path) { return Piece(path).GetComponent<Engine::Image>()->FillAmount; }
    bool ControlsOn() { return Piece(BattleUIContent::MAIN_PANEL).GetComponent<Engine::CanvasGroup>()->Interactable; }
    float StarsBar() { return Piece(BattleUIContent::STARS_BAR).GetComponent<Engine::Slider>()->Value(); }

    BattleScreen* Hud = nullptr;
};

TEST_F(BattleHudScenario, TheCharacterWiresItselfToTheHudThatTheLoaderPutUp) {
    ASSERT_NE(Hud, nullptr);
    EXPECT_EQ(Hero->BattleScreen(), Hud);
    EXPECT_TRUE(Hud->Joystick()->ActiveSelf()) << "the character switches the joystick on";
    Step(30);
    EXPECT_EQ(Label(BattleUIContent::HEALTH_TEXT), "3");
    EXPECT_FLOAT_EQ(Fill(BattleUIContent::HEALTH_FILL), 1.0f);
    auto& mana = Hero->CharacterModel()->Mana();
    EXPECT_EQ(Label(BattleUIContent::MANA_TEXT), std::to_string(static_cast<int>(mana.ManaValue())));
    // No special spell is equipped: every slot shows its empty ring and no button.
    for (auto* button : Hud->SpellsPanel()->Spells()) EXPECT_FALSE(button->Owner().ActiveSelf());
    for (const auto& entry : Log->Entries) {
        EXPECT_NE(entry.Level, Engine::LogLevel::Error) << entry.Message;
    }
}

TEST_F(BattleHudScenario, AHitShowsALifeLessAndLocksTheControlsUntilTheRespawnIsOver) {
    Hero->Damage(1);
    EXPECT_FALSE(ControlsOn());
    EXPECT_FALSE(Hud->Joystick()->ActiveSelf());
    // The life goes once the death clip has played.
    ASSERT_TRUE(RunUntil([this] { return Label(BattleUIContent::HEALTH_TEXT) == "2"; }, 4));
    EXPECT_FALSE(ControlsOn());
    Step(30);
    EXPECT_NEAR(Fill(BattleUIContent::HEALTH_FILL), 2.0f / 3.0f, 1e-4f) << "the bar has moved in half a second";

    ASSERT_TRUE(RunUntil([this] { return ControlsOn(); }, 8)) << "the controls come back after the respawn";
    EXPECT_TRUE(Hud->Joystick()->ActiveSelf());
    EXPECT_FALSE(Hero->IsRestarting());
}

TEST_F(BattleHudScenario, TheLevelsProgressShowsItsTitleStoredStarsAndDrainsTheStarsBarOnceTheRunStarts) {
    Hud->InitializeLevelUI();
    Step();
    EXPECT_EQ(Label(BattleUIContent::LEVEL_TITLE), "Level 3");
    EXPECT_TRUE(Piece(BattleUIContent::STARS_BAR).ActiveSelf());
    EXPECT_FALSE(Piece("Hud/Progress/Level/StarsBar/Stars/Star0").ActiveSelf()) << "the star won before is hidden";
    EXPECT_TRUE(Piece("Hud/Progress/Level/StarsBar/Stars/Star1").ActiveSelf());

    Clock.Advance(20);
    Step(10);
    EXPECT_FLOAT_EQ(StarsBar(), 1.0f) << "the run's stopwatch starts on leaving the start room";

    ASSERT_TRUE(WalkTo(14));
    Clock.Advance(44);
    Step();
    // 44 of level 3's 80 seconds.
    EXPECT_NEAR(StarsBar(), 0.45f, 1e-3f);
    Engine::GameObject& fastest = Piece("Hud/Progress/Level/StarsBar/Stars/Star2");
    EXPECT_EQ(fastest.GetComponent<Engine::Image>()->SpriteName, BattleUIContent::INACTIVE_STAR_SPRITE)
        << "the 40 s star is missed";
    EXPECT_EQ(Piece("Hud/Progress/Level/StarsBar/Stars/Star1").GetComponent<Engine::Image>()->SpriteName,
              BattleUIContent::ACTIVE_STAR_SPRITE);

    Hud->UpdateLevelProgress(0.25f);
    EXPECT_FLOAT_EQ(Piece(BattleUIContent::LEVEL_BAR).GetComponent<Engine::Slider>()->Value(), 0.25f);
}

TEST_F(BattleHudScenario, MissingManaPopsTheHintAndManaShowsWhole) {
    auto& mana = Hero->CharacterModel()->Mana();
    mana.ManaReduction(mana.ManaValue() - 7.9f);
    EXPECT_EQ(Label(BattleUIContent::MANA_TEXT), "7");
    Step(30);
    EXPECT_NEAR(Fill(BattleUIContent::MANA_FILL), 7.0f / mana.MaxMana(), 1e-4f);

    EXPECT_FALSE(mana.TryManaReduction(20));
    EXPECT_TRUE(Piece(BattleUIContent::HINT).ActiveSelf());
    EXPECT_NE(Label(BattleUIContent::HINT_TEXT).find("13"), std::string::npos) << Label(BattleUIContent::HINT_TEXT);
}

// The next level puts up a fresh Battle screen while this battle still stands: the old screen
// goes first, and the character carries on without it.
TEST_F(BattleHudScenario, TheCharacterCarriesOnWhenItsScreenGoesFirst) {
    Engine::ObjectRef<BattleScreen> old = Hud;
    UIManager().ScreensManager().ShowScreen(UI::Screens::ScreenTypes::Battle, false);
    Step();
    ASSERT_FALSE(old);
    EXPECT_EQ(Hero->BattleScreen(), nullptr);
    Hero->Damage(1);
    Hero->CharacterModel()->Mana().TryManaReduction(1000);
    ASSERT_TRUE(RunUntil([this] { return Hero->CharacterModel()->Health().HealthCount() == 2 && !Hero->IsRestarting(); }, 8));
}

// The screen can outlive the battle (it serves the next one): once the character is gone, a
// showing of the screen must not read the character's state.
TEST_F(BattleHudScenario, TheScreenForgetsACharacterThatIsGone) {
    Engine::GameObject::Destroy(Hero->Owner());
    Step();
    Hud->Hide();
    Hud->Show();
    EXPECT_EQ(Label(BattleUIContent::HEALTH_TEXT), "3");
}

} // namespace

// A fresh player's first launch, played as on a phone through the real UI: the start-up goes
// straight into the first run with the Tutorial popup open; the joystick's messages follow the
// character; each zone unlocks only its spell (the wall switched off, the trap field jumped, the
// enemies released against the immune character and stopped again); the first safe zone gives
// every spell and the first run's mana; the end door leads to "Congratulation" with the first
// run's rewards and stars, and its button to the main menu. What the save files hold after it is
// read back with the independent decoder; the next launch opens the menu, where level 1 plays.
// A second scenario loses a life to a trap after zone 1.
#include "support/FirstRunDriver.h"
#include "support/TemporaryFolder.h"

#include "Content/FirstRunContent.h"
#include "GamePlay/Entities/Character/CharacterModel.h"
#include "GamePlay/GameModes/Levels/LevelMapController.h"

#include "engine/UI/Image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using Content::FirstRunContent;
using GamePlay::GameModes::GameModeType;
using StepType = TestSupport::FirstRunDriver::StepType;

class FirstRunScenario : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(D->StartFresh()); }

    // Which of spell slots 0 to 2 (teleportation, invulnerability, deactivation) take a tap.
    std::vector<bool> Usable() { return {D->Usable(0), D->Usable(1), D->Usable(2)}; }
    GamePlay::Entities::Character::CharacterModel& Model() { return *D->Hero().CharacterModel(); }
    // The battle's game time: the first run's waits count in it.
    static double GameTime() { return Engine::Time::TimeSinceStart(); }
    void RunFor(float seconds) { D->RunFor(seconds); }

    // From the start room through zone 0, which gives the deactivation alone to switch the wall
    // off, to zone 1, which gives the teleport alone to jump the trap field: how both scenarios
    // begin once the Joystick step has started.
    void ThroughZoneOne() {
        ASSERT_TRUE(D->RunUntil([&] { return D->Step() == StepType::Joystick; }, 5));
        ASSERT_FALSE(D->WalkTo(FirstRunContent::TRAPS_FROM_X)) << "zone 0 takes the joystick";
        EXPECT_EQ(D->Step(), StepType::DeactivateSpell);
        EXPECT_FALSE(D->JoystickShown());
        EXPECT_LT(D->HeroAt().x, FirstRunContent::WALL_X);
        EXPECT_EQ(Usable(), (std::vector<bool>{false, false, true}));
        D->Tap(2);
        EXPECT_EQ(D->Step(), StepType::QuicklyMove);
        EXPECT_TRUE(D->JoystickShown());
        ASSERT_FALSE(D->WalkTo(FirstRunContent::TRAPS_FROM_X)) << "zone 1 takes the joystick";
        EXPECT_EQ(D->Step(), StepType::TeleportSpell);
        EXPECT_GT(D->HeroAt().x, FirstRunContent::WALL_X) << "through the switched-off wall";
        EXPECT_LT(D->HeroAt().x, FirstRunContent::TRAPS_FROM_X);
        EXPECT_EQ(Usable(), (std::vector<bool>{true, false, false}));
        D->Tap(0);
        EXPECT_GT(D->HeroAt().x, FirstRunContent::TRAPS_TO_X) << "over the trap field";
        EXPECT_TRUE(D->JoystickShown());
        ASSERT_EQ(Model().Health().HealthCount(), 100);
    }

    std::unique_ptr<TestSupport::FirstRunDriver> D = std::make_unique<TestSupport::FirstRunDriver>();
};

TEST_F(FirstRunScenario, AFreshPlayerPlaysTheFirstRunToItsWinThenLevelOneOnTheNextLaunch) {
    // Start-up: the first run in mode Tutorial, the Tutorial popup open, the record started.
    EXPECT_EQ(D->Mode(), GameModeType::Tutorial);
    ASSERT_NE(D->Popup(), nullptr);
    EXPECT_EQ(D->Saved("TutorialData"),
              "{\n  \"IsTutorialStarted\": true,\n  \"IsTutorialCompleted\": false,\n  \"CurrentState\": 1,\n  \"StarCount\": 0\n}");
    EXPECT_EQ(Model().Health().HealthCount(), 100) << "the first run's lives";
    EXPECT_EQ(Usable(), (std::vector<bool>{false, false, false}));

    // The Joystick step: a message as the character starts, the step's end as it stops.
    ASSERT_TRUE(D->RunUntil([&] { return D->Step() == StepType::Joystick; }, 5));
    ASSERT_EQ(D->Message(), 0);
    ASSERT_TRUE(D->JoystickShown());
    ASSERT_TRUE(D->Steer({1, 0}));
    RunFor(0.2f);
    EXPECT_EQ(D->Message(), 1) << "the character started";
    bool ended = false;
    auto ending = D->Popup()->OnAllMessagesDisplayed.Subscribe([&] { ended = true; });
    D->Steer({0, 0});
    RunFor(0.2f);
    EXPECT_TRUE(ended) << "the character stopped";
    D->Popup()->OnAllMessagesDisplayed.Unsubscribe(ending);
    const double started = GameTime();

    ASSERT_NO_FATAL_FAILURE(ThroughZoneOne());

    // Zone 2 takes the teleport back; zone 3 gives the invulnerability alone.
    ASSERT_FALSE(D->WalkTo(FirstRunContent::ZONE_X[4]));
    EXPECT_TRUE(D->ZoneEntered(2));
    EXPECT_EQ(D->Step(), StepType::StartInvulnerabilitySpell);
    EXPECT_EQ(Usable(), (std::vector<bool>{false, true, false}));
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(D->EnemySpeed(i), 0.0f) << "enemy " << i << " waits";

    // Immune, the enemies released at it for 1.6 s of game time, then stopped behind it.
    D->Press(1);
    D->App.Tick(D->Frame);
    D->Release(1);
    const double released = GameTime();
    D->App.Tick(D->Frame);
    EXPECT_EQ(D->Step(), StepType::InvulnerabilitySpellStarted);
    EXPECT_TRUE(D->Immortal());
    EXPECT_FALSE(D->JoystickShown());
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(D->EnemySpeed(i), 10.0f) << "enemy " << i << " released";
    D->RunUntil([&] { return GameTime() - released >= 1.5; }, 2);
    EXPECT_FLOAT_EQ(D->EnemySpeed(0), 10.0f) << "still within 1.6 s";
    D->RunUntil([&] { return GameTime() - released >= 1.7; }, 1);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(D->EnemySpeed(i), 0.0f) << "enemy " << i << " stopped";
        EXPECT_LT(D->Control().Enemies()[i]->Owner().GetTransform().Position().x, D->HeroAt().x - 2) << "enemy " << i << " ran past";
    }
    EXPECT_TRUE(D->JoystickShown());
    EXPECT_TRUE(D->Usable(1)) << "shown as running";
    EXPECT_EQ(Model().Health().HealthCount(), 100);
    // Switched off, the character walks on, mortal, and nothing it left behind catches it.
    D->Tap(1);
    EXPECT_FALSE(D->Immortal());
    EXPECT_EQ(Usable(), (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(D->JoystickShown());

    // Zone 4, in the first safe room: every spell, the first run's mana, the way back shut.
    ASSERT_FALSE(D->WalkTo(FirstRunContent::ZONE_X[4] + 10)) << "zone 4 takes the joystick";
    EXPECT_EQ(Model().Health().HealthCount(), 100);
    EXPECT_EQ(D->Step(), StepType::FirstSafeZone);
    EXPECT_FLOAT_EQ(Model().Mana().ManaValue(), 300.0f);
    EXPECT_EQ(Usable(), (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(D->PanelWaits());
    D->TapScreen();
    EXPECT_EQ(D->Message(), 1);
    D->TapScreen();
    EXPECT_FALSE(D->PanelWaits());
    EXPECT_TRUE(D->JoystickShown());
    // The spells work as in any battle, and no longer move the popup on.
    const float before = D->HeroAt().x;
    D->Tap(0);
    EXPECT_GT(D->HeroAt().x, before + 5) << "teleported";
    EXPECT_LT(Model().Mana().ManaValue(), 300.0f);
    EXPECT_EQ(D->Step(), StepType::FirstSafeZone);
    EXPECT_EQ(D->Message(), 1);

    // The end door: the end cutscene, then "Congratulation" with the rewards and three stars.
    ASSERT_FALSE(D->WalkUntil([&] { return D->Result() != nullptr; }, 30)) << "the end cutscene takes the joystick";
    ASSERT_TRUE(D->RunUntil([&] { return D->Result() != nullptr; }, 30));
    EXPECT_LT(GameTime() - started, 60) << "within the third star's time";
    EXPECT_EQ(D->ResultHeader(), "Congratulations!");
    EXPECT_EQ(D->ResultText(Content::BattleUIContent::RESULT_COINS), "100");
    for (const char* star : {"/Star0", "/Star1", "/Star2"}) {
        const std::string path = std::string(Content::BattleUIContent::RESULT_STARS) + star;
        Engine::GameObject* image = Engine::UITesting::FindByPath(D->Result()->Owner(), path);
        ASSERT_NE(image, nullptr) << path;
        EXPECT_EQ(image->GetComponent<Engine::Image>()->SpriteName, Content::BattleUIContent::ACTIVE_STAR_SPRITE) << path;
    }
    ASSERT_TRUE(D->BackToTheMenu());
    EXPECT_TRUE(D->Shown(UI::Screens::ScreenTypes::MainMenu));

    // The saves: the rewards credited once, the record past the first run with its stars, and
    // the first run's spells nowhere.
    EXPECT_EQ(D->Saved("Currencies"), "{\n  \"Coin\": 100,\n  \"Star\": 3\n}");
    EXPECT_EQ(D->Saved("TutorialData"),
              "{\n  \"IsTutorialStarted\": true,\n  \"IsTutorialCompleted\": false,\n  \"CurrentState\": 2,\n  \"StarCount\": 3\n}");
    EXPECT_EQ(D->Saved("Spells"), std::nullopt) << "no spell was upgraded or bought";
    EXPECT_FALSE(D->Log->Contains(Engine::LogLevel::Error, ""));

    // The next launch of the same player opens the menu, with the popup open; level 1 plays.
    TestSupport::TemporaryFolder kept;
    D->KeepFiles(kept.Path());
    D.reset();
    D = std::make_unique<TestSupport::FirstRunDriver>();
    D->TakeFiles(kept.Path());
    ASSERT_TRUE(D->StartGame());
    EXPECT_TRUE(D->Open(UI::Popups::PopupTypes::Tutorial));
    EXPECT_EQ(D->Balance(Services::Currency::CurrencyType::Coin), 100);
    ASSERT_TRUE(D->OpenTheCampaignMap());
    ASSERT_TRUE(D->TapLevel(1));
    ASSERT_TRUE(D->IntoTheBattle());
    EXPECT_EQ(D->Mode(), GameModeType::Level);
    EXPECT_NE(dynamic_cast<GamePlay::GameModes::Levels::LevelMapController*>(&D->Corridor()), nullptr);
    EXPECT_TRUE(D->Open(UI::Popups::PopupTypes::Tutorial));
    D->Hud = dynamic_cast<UI::Screens::Battle::BattleScreen*>(D->Screen(UI::Screens::ScreenTypes::Battle));
    ASSERT_NE(D->Hud, nullptr);
    const float entry = D->HeroAt().x;
    D->WalkUntil([&] { return D->HeroAt().x > entry + 5; }, 5);
    EXPECT_GT(D->HeroAt().x, entry + 5) << "the popup leaves the joystick to the player";
    EXPECT_EQ(D->Saved("Currencies"), "{\n  \"Coin\": 100,\n  \"Star\": 3\n}") << "the first run pays once";
    EXPECT_EQ(D->Saved("Spells"), std::nullopt) << "level 1 takes the player's own spells";
    EXPECT_NE(D->Hero().CharacterModel()->Spells().size(), 3u) << "not the first run's three";
}

TEST_F(FirstRunScenario, ALifeLostToATrapAfterZoneOneReArmsTheZonesLocksTheSpellsAndPutsTheEnemiesBack) {
    ASSERT_NO_FATAL_FAILURE(ThroughZoneOne());
    // The deactivation's second shot switched the trap field off too, for a while.

    Engine::GameObject* field = Engine::UITesting::FindByPath(D->Control().Owner(), "Trap1");
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(D->RunUntil([&] { return field->Layer() == Engine::Physics::NameToLayer("Obstacle"); }, 20)) << "on again";
    // Back into it, mortal: a life lost, respawned at the start.
    ASSERT_FALSE(D->Immortal());
    ASSERT_TRUE(D->Steer({-1, 0}));
    ASSERT_TRUE(D->RunUntil([&] { return Model().Health().HealthCount() < 100; }, 3)) << "the trap hits";
    D->Steer({0, 0});
    ASSERT_TRUE(D->RunUntil([&] { return D->Step() == StepType::FirstDeath; }, 6));
    EXPECT_EQ(Model().Health().HealthCount(), 99);
    EXPECT_EQ(D->Result(), nullptr);
    EXPECT_LT(D->HeroAt().x, FirstRunContent::ZONE_X[0]) << "back at the start";
    for (int zone = 0; zone < 5; ++zone) EXPECT_FALSE(D->ZoneEntered(zone)) << "zone " << zone;
    EXPECT_EQ(Usable(), (std::vector<bool>{false, false, false}));
    const auto& points = D->Control().StartEnemiesPoints();
    for (std::size_t i = 0; i < 3; ++i) {
        const glm::vec3 at = D->Control().Enemies()[i]->Owner().GetTransform().Position();
        EXPECT_FLOAT_EQ(at.x, points[i]->Position().x) << "enemy " << i;
        EXPECT_FLOAT_EQ(at.z, points[i]->Position().z) << "enemy " << i;
        EXPECT_FLOAT_EQ(D->EnemySpeed(i), 0.0f) << "enemy " << i;
    }
    // The message passed, the joystick back; zone 0 gives the deactivation once more.
    ASSERT_TRUE(D->PanelWaits());
    D->TapScreen();
    EXPECT_TRUE(D->JoystickShown());
    // The HUD takes fingers again once the character's restart has played out.
    ASSERT_TRUE(D->RunUntil([&] { return D->Steer({1, 0}); }, 5));
    ASSERT_FALSE(D->WalkTo(FirstRunContent::TRAPS_FROM_X)) << "zone 0 takes the joystick again";
    EXPECT_EQ(D->Step(), StepType::DeactivateSpell);
    EXPECT_EQ(Usable(), (std::vector<bool>{false, false, true}));
}

} // namespace

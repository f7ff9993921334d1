// The in-battle tutorial over the real battle: the real Battle screen with the first run's spell
// buttons, the real Tutorial popup, the real character, and the first run's scene object
// standing over the corridor's rooms with the enemies of its second dangerous room.
#include "tests/support/BattleDriver.h"

#include "Content/FirstRunContent.h"
#include "Content/TutorialContent.h"
#include "GamePlay/Entities/Character/CharacterModel.h"
#include "GamePlay/Entities/Enemies/Enemy.h"
#include "GamePlay/Entities/Enemies/Move/BaseMove.h"
#include "GamePlay/GameModes/Tutorial/TriggerNotificator.h"
#include "GamePlay/GameModes/Tutorial/TutorialConfig.h"
#include "GamePlay/GameModes/Tutorial/TutorialControl.h"
#include "GamePlay/Map/Rooms/Components/SafeDoor.h"
#include "GamePlay/Map/Rooms/Variables/SafeRoom.h"
#include "Services/Coroutines/ICoroutineServices.h"
#include "GamePlay/GameModes/Tutorial/TutorialMapController.h"
#include "Services/Scenes/ISceneLoader.h"
#include "Tutorial/GameTutorialManager.h"
#include "Tutorial/TutorialManager.h"
#include "Services/Currency/CurrencyService.h"
#include "Services/Storage/IStorageService.h"
#include "UI/Popups/IPopupsManager.h"
#include "UI/Popups/Variables/Tutorial/TutorialPopup.h"
#include "UI/Popups/Variables/Tutorial/TutorialSpotlight.h"
#include "UI/Screens/Battle/BattleScreen.h"
#include "UI/Screens/Battle/SpellButton.h"
#include "UI/Screens/Battle/SpellsPanel.h"
#include "UI/Screens/IScreensManager.h"

#include "engine/UI/RectTransform.h"
#include "engine/UI/Screen.h"
#include "engine/UI/UITesting.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace {

using GamePlay::Entities::Character::Spell::Data::CharacterSpellType;
using GamePlay::GameModes::Tutorial::TutorialConfig;
using GamePlay::GameModes::Tutorial::TutorialControl;
using UI::Popups::Variables::Tutorial::TutorialPopup;
using UI::Popups::Variables::Tutorial::TutorialPopupStepType;
using UI::Screens::Battle::SpellButton;

// Builds the tutorial manager by hand over an opened battle. The tests then raise the events it
// listens to (a zone entered, a button released, a life lost) directly instead of playing up to
// them, and read the results from the popup, the buttons and the character.
class InBattleTutorialTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the battle is opened, so the room is filled with these three. The tests
        // address the enemies by index, 0 to 2.
        D.RoomEnemies[2] = TestSupport::BattleDriver::ShippedEnemies({"Just", "Just", "Just"});
        // The slots below are expected to hold the first run's three spells, so the tutorial set
        // is switched on as part of opening the battle and not after it.
        D.OpenThroughMenu([](Engine::Container& project) {
            project.Resolve<GamePlay::Entities::Character::Spell::Data::SpellsDataService>().ToggleTutorialSpells(true);
        });
        // Shown before the manager is made, because the tests start and read its steps through
        // Popup(), which dereferences whatever GetPopup returns.
        D.UIManager().PopupsManager().ShowPopup(UI::Popups::PopupTypes::Tutorial);
        D.Step(2);
        D.Corridor->ChangeRoomsActivity(D.Room(0));
        D.Step();
        // Here the test places the scene object itself; the FirstRunCorridor test at the end
        // covers the game placing its own.
        Engine::GameObject& placed = Engine::Instantiate(
            Content::FirstRunContent::TutorialControlTemplate(),
            &Engine::GameObject::Find(Content::SceneContent::START_SPAWN_POINT)->GetTransform());
        Control = placed.GetComponent<TutorialControl>();
        // A cast to a reference throws when the room is of another kind, so a changed corridor
        // layout stops the set-up here instead of leaving a null pointer behind.
        auto& room = dynamic_cast<GamePlay::Map::Rooms::Variables::DangerousRoom&>(D.Room(2));
        // A fatal failure in SetUp keeps the test body from running, so no test indexes enemies
        // that are not there.
        ASSERT_EQ(room.UsedEnemies().size(), 3u);
        // The enemies are handed over before Make, so the manager starts on a scene object that
        // already has them.
        Control->Initialize(Runner(), room.UsedEnemies());
        // A cast to a pointer gives null for a room of another kind, and the manager accepts null:
        // it logs the lack, as the last test of this fixture shows.
        SafeRoom = dynamic_cast<GamePlay::Map::Rooms::Variables::SafeRoom*>(&D.Room(3));
        Make(Control, SafeRoom);
    }

    // Either pointer may be null. The new manager is constructed before the assignment destroys
    // the old one, so a test that makes a second one disposes of the first beforehand; otherwise
    // both would exist for a moment.
    void Make(TutorialControl* control, GamePlay::Map::Rooms::Variables::SafeRoom* safeRoom) {
        Manager = std::make_unique<Tutorial::GameTutorialManager>(control, safeRoom, D.UIManager(), *D.Hero, Runner(), Config);
        Manager->Init();
    }

    Services::Coroutines::ICoroutineServices& Runner() { return D.Project().Resolve<Services::Coroutines::ICoroutineServices>(); }
    UI::Screens::Battle::BattleScreen& Screen() {
        return *dynamic_cast<UI::Screens::Battle::BattleScreen*>(
            D.UIManager().ScreensManager().GetScreen(UI::Screens::ScreenTypes::Battle));
    }
    // Dereferences the cast unchecked, so the popup must have been shown; SetUp sees to that.
    TutorialPopup& Popup() {
        return *dynamic_cast<TutorialPopup*>(D.UIManager().PopupsManager().GetPopup(UI::Popups::PopupTypes::Tutorial));
    }
    SpellButton& Slot(int slot) { return *Screen().SpellsPanel()->Button(static_cast<std::size_t>(slot)); }
    // These three names rest on the order of the slots, which the first test asserts.
    SpellButton& Teleport() { return Slot(0); }
    SpellButton& Invulnerability() { return Slot(1); }
    SpellButton& Deactivation() { return Slot(2); }
    // Whether each of slots 0 to 2 takes a tap after other code tries to make it usable.
    std::vector<bool> Usable() {
        // Reading IsInteractable alone could not tell a locked button from one that is just
        // switched off, so each is switched on first and then read. {false, false, true} means
        // that slots 0 and 1 refused and slot 2 obeyed. An unlocked button stays switched on
        // afterwards.
        std::vector<bool> usable;
        for (int slot = 0; slot < 3; ++slot) {
            Slot(slot).ChangeButtonInteractable(true);
            usable.push_back(Slot(slot).IsInteractable());
        }
        return usable;
    }
    // Raises the zone's own event without a character walking into it. The index is the position
    // in TriggerNotificators and is not checked.
    void Zone(int index) { Control->TriggerNotificators()[static_cast<std::size_t>(index)]->OnCharacterTriggered.Invoke(); }
    // None stands for a popup that has no current step.
    TutorialPopupStepType Step() { return Popup().CurrentStep() ? Popup().CurrentStep()->StepType : TutorialPopupStepType::None; }
    bool JoystickShown() { return Screen().Joystick()->ActiveSelf(); }
    float EnemySpeed(std::size_t index) {
        auto* move = dynamic_cast<GamePlay::Entities::Enemies::Move::BaseMove*>(Control->Enemies()[index]->Move());
        // -1 marks an enemy whose movement is of another kind, so it cannot be mistaken for a
        // stopped one at 0.
        return move ? move->Speed() : -1;
    }
    // Adding a half before the cut rounds to the nearest whole step: a quotient of 69.99 runs 70
    // steps, where plain truncation would run 69.
    void Seconds(float seconds) { D.Step(static_cast<int>(seconds / Engine::Time::FIXED_DELTA_TIME + 0.5f)); }
    GamePlay::Entities::Character::CharacterModel& Model() { return *D.Hero->CharacterModel(); }

    // The driver comes first and Manager last, so the manager is destroyed while the battle and
    // the configuration still exist. Control and SafeRoom are plain pointers to objects of the
    // scene, not owned here.
    TestSupport::BattleDriver D;
    TutorialConfig Config;
    TutorialControl* Control = nullptr;
    GamePlay::Map::Rooms::Variables::SafeRoom* SafeRoom = nullptr;
    std::unique_ptr<Tutorial::GameTutorialManager> Manager;
};

// No zone is entered and no button released, so the values and the locks must come from making and
// initializing the manager.
TEST_F(InBattleTutorialTest, SetUpGivesTheFirstRunsValuesAndLocksEverySpellAgainstOtherCode) {
    ASSERT_EQ(Teleport().SpellType(), CharacterSpellType::Teleportation);
    ASSERT_EQ(Invulnerability().SpellType(), CharacterSpellType::Invulnerability);
    ASSERT_EQ(Deactivation().SpellType(), CharacterSpellType::Deactivation);
    EXPECT_EQ(Model().Health().HealthCount(), 100);
    EXPECT_FLOAT_EQ(Model().Mana().ManaValue(), 100000.0f);
    EXPECT_FLOAT_EQ(Model().Move().MovementSpeed(), 15.0f);
    EXPECT_EQ(Usable(), (std::vector<bool>{false, false, false}));
}

TEST_F(InBattleTutorialTest, ZoneNoughtUnlocksDeactivationAloneAndItsReleaseShowsTheJoystickAndQuicklyMove) {
    Zone(0);
    EXPECT_EQ(Step(), TutorialPopupStepType::DeactivateSpell);
    EXPECT_FALSE(JoystickShown());
    EXPECT_EQ(Usable(), (std::vector<bool>{false, false, true}));
    // Raises the release event directly. It is the release, not the press, that moves the tutorial
    // on.
    Deactivation().OnButtonUp.Invoke();
    EXPECT_TRUE(JoystickShown());
    EXPECT_EQ(Step(), TutorialPopupStepType::QuicklyMove);
}

// The popup's pointers find the battle's controls by themselves: each spell's step points its
// hand at that spell's button, whichever slot the others hold.
TEST_F(InBattleTutorialTest, EachSpellStepPointsAtItsOwnButton) {
    // Pairs a zone with the slot whose spell its step teaches. Zone 2 is left out: it stays on the
    // teleport step of zone 1 and unlocks nothing.
    struct Case {
        int Zone;
        int Slot;
    };
    for (const Case c : {Case{0, 2}, Case{1, 0}, Case{3, 1}}) {
        Zone(c.Zone);
        D.Step();
        Engine::GameObject* hand = Engine::UITesting::FindByPath(Popup().Owner(), Content::TutorialContent::HAND);
        ASSERT_NE(hand, nullptr);
        EXPECT_TRUE(hand->ActiveInHierarchy()) << "zone " << c.Zone;
        // The hand's position is compared with PointedAt for a button, the place the popup itself
        // works out for its hand, so both are points of the same kind.
        const glm::vec2 tip = hand->GetComponent<Engine::RectTransform>()->CanvasPosition();
        for (int slot = 0; slot < 3; ++slot) {
            const glm::vec2 pointed = TutorialPopup::PointedAt(*Slot(slot).Owner().GetComponent<Engine::RectTransform>());
            // One comparison covers both sides: the hand must lie within 1 of its own button's
            // point and must not lie that near to the other two. For zone 0 that is true for slot
            // 2 and false for slots 0 and 1.
            EXPECT_EQ(glm::distance(tip, pointed) < 1.0f, slot == c.Slot) << "zone " << c.Zone << ", slot " << slot;
        }
    }
}

// The spot the popup writes, as a screen point in pixels, while its spotlight is on; none otherwise.
std::optional<glm::vec2> SpotOf(TutorialPopup& popup) {
    Engine::GameObject* spot = Engine::UITesting::FindByPath(popup.Owner(), Content::TutorialContent::POINT_OBJECT);
    // A missing object, one switched off and a missing material all count as no spotlight, so a
    // test can ask for its absence with has_value().
    if (!spot || !spot->ActiveSelf() || !popup.PointMaterial()) return std::nullopt;
    // The material holds the centre in an encoded form that depends on the screen's size; decoding
    // it with the current size gives pixels, ready to compare with ScreenRect.
    return UI::Popups::Variables::Tutorial::TutorialSpotlight::Decode(
        popup.PointMaterial()->GetVector(UI::Popups::Variables::Tutorial::TutorialSpotlight::CENTER_PROPERTY),
        Engine::Screen::Width(), Engine::Screen::Height());
}

TEST_F(InBattleTutorialTest, EachZonesStepPutsTheSpotlightOnItsOwnSpellButton) {
    const std::pair<int, int> zoneToSlot[] = {{0, 2}, {1, 0}, {3, 1}};
    for (const auto& [zone, slot] : zoneToSlot) {
        Zone(zone);
        // Read with no step in between: entering the zone writes the spot at once.
        const std::optional<glm::vec2> spot = SpotOf(Popup());
        ASSERT_TRUE(spot.has_value()) << "zone " << zone;
        // The spotlight is expected on the middle of the button, to within one pixel on both axes.
        const Engine::Rect button = Slot(slot).Owner().GetComponent<Engine::RectTransform>()->ScreenRect();
        EXPECT_NEAR(spot->x, button.Center().x, 1.0f) << "zone " << zone;
        EXPECT_NEAR(spot->y, button.Center().y, 1.0f) << "zone " << zone;
    }
}

TEST_F(InBattleTutorialTest, TheJoystickStepPointsAtTheJoystickOnceTheTutorialStarts) {
    // Starts the step on the popup itself, since no zone leads to it.
    Popup().StartAction(TutorialPopupStepType::Joystick, true);
    const std::optional<glm::vec2> spot = SpotOf(Popup());
    ASSERT_TRUE(spot.has_value());
    const Engine::Rect joystick = Screen().Joystick()->GetComponent<Engine::RectTransform>()->ScreenRect();
    EXPECT_NEAR(spot->x, joystick.Center().x, 1.0f);
    EXPECT_NEAR(spot->y, joystick.Center().y, 1.0f);
    // Gone with the battle: the popup, which stays, no longer points at its controls.
    Manager->Dispose();
    // While the manager lived this step had a button to light, as the test before shows for zone
    // 0, so an empty spot now comes from the disposal.
    Popup().StartAction(TutorialPopupStepType::DeactivateSpell, true);
    EXPECT_FALSE(SpotOf(Popup()).has_value());
}

TEST_F(InBattleTutorialTest, EachZoneUnlocksOnlyItsSpell) {
    struct Case {
        int Zone;
        TutorialPopupStepType Step;
        std::vector<bool> Usable;
    };
    // The rows run in order on one manager, so they also show that a zone locks what the one
    // before it unlocked: zone 0 leaves slot 2 open, and zone 1 closes it and opens slot 0. Zone 2
    // keeps the teleport step on the popup but closes all three.
    const Case cases[] = {
        {0, TutorialPopupStepType::DeactivateSpell, {false, false, true}},
        {1, TutorialPopupStepType::TeleportSpell, {true, false, false}},
        {2, TutorialPopupStepType::TeleportSpell, {false, false, false}},
        {3, TutorialPopupStepType::StartInvulnerabilitySpell, {false, true, false}},
    };
    for (const Case& c : cases) {
        Zone(c.Zone);
        EXPECT_EQ(Step(), c.Step) << "zone " << c.Zone;
        EXPECT_EQ(Usable(), c.Usable) << "zone " << c.Zone;
    }
}

TEST_F(InBattleTutorialTest, ALifeLostAfterZoneOneReArmsTheZonesLocksEverySpellAndPutsTheEnemiesBack) {
    Zone(0);
    Zone(1);
    // Moves the enemy off its start point, so that the comparison below proves it was brought back
    // and not merely left standing.
    Control->Enemies()[0]->Owner().GetTransform().SetPosition({45, 0.5f, 0});
    // Raises the event of a lost life without taking the character's health down.
    Model().Health().OnCharacterMustReset.Invoke();
    EXPECT_EQ(Step(), TutorialPopupStepType::FirstDeath);
    EXPECT_FALSE(JoystickShown());
    for (auto* zone : Control->TriggerNotificators()) EXPECT_FALSE(zone->IsTriggered());
    EXPECT_EQ(Usable(), (std::vector<bool>{false, false, false}));
    EXPECT_FLOAT_EQ(Control->Enemies()[0]->Owner().GetTransform().Position().x, Control->StartEnemiesPoints()[0]->Position().x);
    // The reset must leave the zones working: zone 0 unlocks its spell a second time.
    Zone(0);
    EXPECT_EQ(Usable(), (std::vector<bool>{false, false, true}));
}

TEST_F(InBattleTutorialTest, TheFirstImmunityReleasesTheEnemiesForItsTimeThenStopsThemAndTheNextLocksIt) {
    Zone(3);
    Invulnerability().OnButtonUp.Invoke();
    EXPECT_EQ(Step(), TutorialPopupStepType::InvulnerabilitySpellStarted);
    EXPECT_FALSE(JoystickShown());
    // Two steps give the released enemies time to be under way before their speed is read.
    D.Step(2);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(EnemySpeed(i), TutorialControl::ENEMY_ACTIVE_SPEED);
    // Together with the two steps this stays just short of the 1.6 s the enemies are free to move.
    Seconds(1.4f);
    EXPECT_FLOAT_EQ(EnemySpeed(0), TutorialControl::ENEMY_ACTIVE_SPEED) << "still within 1.6 s";
    // Brings the total to 1.7 s and two steps, past the end of the demonstration.
    Seconds(0.3f);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(EnemySpeed(i), 0.0f);
    EXPECT_TRUE(JoystickShown());
    // Read without Usable(), which would switch the button on itself: the tutorial must have made
    // it usable again for the second try.
    EXPECT_TRUE(Invulnerability().IsInteractable());
    Invulnerability().OnButtonUp.Invoke();
    EXPECT_EQ(Usable(), (std::vector<bool>{false, false, false}));
}

TEST_F(InBattleTutorialTest, AfterTheFirstSafeZoneEverySpellWorksReleasesNoLongerAdvanceAndManaIsItsOwn) {
    Zone(4);
    EXPECT_EQ(Step(), TutorialPopupStepType::FirstSafeZone);
    EXPECT_FALSE(JoystickShown());
    // The first run's 100000 points of mana give way to 300, so from here on a spell's cost can be
    // felt.
    EXPECT_FLOAT_EQ(Model().Mana().ManaValue(), 300.0f);
    // The end of zone 4's work on the map: the door is locked and zone 3's object, which taught
    // the immunity, is switched off.
    EXPECT_TRUE(SafeRoom->BounderDoor()->IsLocked());
    EXPECT_FALSE(Control->TriggerNotificators()[3]->Owner().ActiveSelf());
    EXPECT_EQ(Usable(), (std::vector<bool>{true, true, true}));
    // Noted because the step alone would not show everything: a release could move on to the next
    // message within the same step.
    const int message = Popup().CurrentMessageIndex();
    Teleport().OnButtonUp.Invoke();
    Deactivation().OnButtonUp.Invoke();
    EXPECT_EQ(Step(), TutorialPopupStepType::FirstSafeZone);
    EXPECT_EQ(Popup().CurrentMessageIndex(), message);
    // A life lost now keeps the spells usable.
    Model().Health().OnCharacterMustReset.Invoke();
    // The opposite of a life lost earlier, which locks all three slots.
    EXPECT_EQ(Usable(), (std::vector<bool>{true, true, true}));
}

TEST_F(InBattleTutorialTest, TheJoystickStepAdvancesAsTheCharacterStartsAndStops) {
    // The manager follows the character's movement during this step, whose messages start at index
    // 0.
    Popup().StartAction(TutorialPopupStepType::Joystick, true);
    ASSERT_EQ(Popup().CurrentMessageIndex(), 0);
    // The character setting off brings the next message, from 0 to 1.
    Model().Move().OnMovementStateChanged.Invoke(true);
    EXPECT_EQ(Popup().CurrentMessageIndex(), 1);
    // Changes the step to DeactivateSpell, so the stop that follows must leave the message where
    // it is.
    Zone(0);
    const int message = Popup().CurrentMessageIndex();
    Model().Move().OnMovementStateChanged.Invoke(false);
    EXPECT_EQ(Popup().CurrentMessageIndex(), message) << "only the Joystick step follows the character";
}

TEST_F(InBattleTutorialTest, DisposedWithTheBattleItsHandlersGoAndTheDemonstrationStops) {
    Zone(3);
    // Starts the timed demonstration, so the disposal below finds a routine still running.
    Invulnerability().OnButtonUp.Invoke();
    Manager->Dispose();
    // Longer than the 1.6 s after which the routine would have stopped the enemies; that they
    // still move shows it was stopped itself.
    Seconds(2);
    EXPECT_FLOAT_EQ(EnemySpeed(0), TutorialControl::ENEMY_ACTIVE_SPEED) << "the stopped routine stops nothing";
    Zone(0);
    // Zone 0 would have shown DeactivateSpell; the step from before the disposal is still there,
    // so the zone's handler is gone. The lost life below checks the same for the health event.
    EXPECT_EQ(Step(), TutorialPopupStepType::InvulnerabilitySpellStarted);
    Model().Health().OnCharacterMustReset.Invoke();
    EXPECT_NE(Step(), TutorialPopupStepType::FirstDeath);
}

TEST_F(InBattleTutorialTest, WithoutItsSceneObjectOrSafeRoomItSaysSoAndTheStepsThatNeedThemDoNothing) {
    Manager->Dispose();
    // Cleared so that the two messages looked for can only come from the manager made next.
    D.Log->Clear();
    Make(nullptr, nullptr);
    EXPECT_TRUE(D.Log->Contains("no scene object"));
    EXPECT_TRUE(D.Log->Contains("no first safe room"));
    // The reset would put the enemies back through the scene object; with none there it must get
    // through without one and still leave the spells locked.
    Model().Health().OnCharacterMustReset.Invoke();
    EXPECT_EQ(Usable(), (std::vector<bool>{false, false, false}));
}

} // namespace

namespace {

// A battle of mode Tutorial streams the first run's own rooms and places its scene object with
// the enemies of its second dangerous room, stopped on their start points.
TEST(FirstRunCorridor, ABattleOfModeTutorialStreamsTheFirstRunAndPlacesItsSceneObject) {
    // Uses a driver of its own and none of the fixture above, because the rooms, the enemies and
    // the scene object must come from the game here and not from the test.
    TestSupport::BattleDriver d;
    d.Game.Start();
    ASSERT_TRUE(d.RunUntil([&] { return d.App.Scenes().ActiveScene().Name() == Content::SceneContent::MAIN_MENU && !d.Loading(); }));
    d.SkipCutscenes();
    // The mode is set before the battle is loaded, since it decides which controller the map
    // manager gets; the cast below gives null for any other kind.
    d.Project().Resolve<GamePlay::GameModes::GameMode>().SetGameMode(GamePlay::GameModes::GameModeType::Tutorial);
    d.Project().Resolve<Services::Scenes::ISceneLoader>().LoadScene(Services::Scenes::SceneType::GamePlay,
                                                                    UI::Screens::ScreenTypes::Battle, true);
    ASSERT_TRUE(d.RunUntil([&] { return d.App.Scenes().ActiveScene().Name() == Content::SceneContent::GAME_PLAY; }));
    d.Step();
    auto* manager = Engine::GameObject::Find(Content::SceneContent::MAP_MANAGER)->GetComponent<GamePlay::Map::MapManager>();
    auto* corridor = dynamic_cast<GamePlay::GameModes::Tutorial::TutorialMapController*>(manager->Controller());
    ASSERT_NE(corridor, nullptr);
    const auto& config = d.Project().Resolve<TutorialConfig>();
    // The tutorial service, not bound yet, made over the project's own services.
    auto& project = d.Project();
    // Made over the project's own services, but owned by this test, which therefore has to dispose
    // of it before leaving the battle.
    Tutorial::TutorialManager tutorial(d.UIManager(), project.Resolve<Services::Storage::IStorageService>(),
                                       project.Resolve<TutorialConfig>(),
                                       project.Resolve<Services::Currency::CurrencyService>(),
                                       project.Resolve<GamePlay::Entities::Character::Spell::Data::SpellsDataService>());
    auto& runner = project.Resolve<Services::Coroutines::ICoroutineServices>();
    auto& hero = d.Battle().Resolve<GamePlay::Entities::Character::CharacterControl>();
    // Called too early it returns null and logs why, and does no lasting harm: the same call
    // succeeds below once the scene object is placed.
    EXPECT_EQ(tutorial.CreateGameTutorialManager(*manager, hero, runner), nullptr) << "before the scene object";
    EXPECT_TRUE(d.Log->Contains("not placed yet"));
    // The scene object comes some time after the scene itself, so the test waits for it, up to a
    // limit.
    ASSERT_TRUE(d.RunUntil([&] { return corridor->IsPlaced(); }, 10));
    ASSERT_NE(tutorial.CreateGameTutorialManager(*manager, hero, runner), nullptr);
    auto* screen = dynamic_cast<UI::Screens::Battle::BattleScreen*>(
        d.UIManager().ScreensManager().GetScreen(UI::Screens::ScreenTypes::Battle));
    ASSERT_NE(screen, nullptr);
    // The same probe as Usable() above: each button is switched on and must refuse, which shows
    // that creating the tutorial locked them.
    for (SpellButton* button : screen->SpellsPanel()->Spells()) {
        button->ChangeButtonInteractable(true);
        EXPECT_FALSE(button->IsInteractable());
    }
    EXPECT_EQ(hero.CharacterModel()->Health().HealthCount(), config.HealthCount);
    // Collects the indices of the rooms standing now. A set makes the comparison independent of
    // the order in which the map lists them.
    std::set<int> live;
    for (const auto& [index, room] : corridor->Map().RoomHandler()) {
        live.insert(index);
        // A room's index in the corridor is also its place in RoomsData, so the two must agree on
        // its type.
        EXPECT_EQ(room->RoomType(), config.RoomsData[static_cast<std::size_t>(index)].RoomType);
    }
    EXPECT_EQ(live, (std::set<int>{0, 1, 2, 3, 4}));
    ASSERT_NE(corridor->TutorialControl(), nullptr);
    // Room 2 is the second dangerous one, whose enemies the scene object takes over; their number
    // comes from the configuration, so the test follows a change there.
    EXPECT_EQ(corridor->TutorialControl()->Enemies().size(), config.RoomsData[2].Enemies.size());
    ASSERT_NE(corridor->FirstSafeRoom(), nullptr);
    EXPECT_FLOAT_EQ(corridor->FirstSafeRoom()->GetTransform().Position().x, 80.0f);
    // Leaving the battle lets go of the in-battle tutorial and the corridor.
    tutorial.Dispose();
    // Disposed of before the scene goes, so nothing is left holding on to objects of the battle
    // while it is unloaded.
    EXPECT_EQ(tutorial.GameTutorial(), nullptr);
    d.Project().Resolve<Services::Scenes::ISceneLoader>().LoadScene(Services::Scenes::SceneType::MainMenu,
                                                                    UI::Screens::ScreenTypes::MainMenu, true);
    // Reaching the menu is part of the test: it shows that the streamed corridor can be left
    // without holding up the change of scene.
    EXPECT_TRUE(d.RunUntil([&] { return d.App.Scenes().ActiveScene().Name() == Content::SceneContent::MAIN_MENU; }));
}

} // namespace

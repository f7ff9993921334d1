#pragma once
// The real game from a fresh start, driven into the campaign's levels as a player gets there:
// the main menu, the game modes screen, a tap on a level of the campaign map, the battle it
// starts with the shipped corridor and enemies, its start cutscene, the revive offer and the
// test advertisement, and the result popup's way back. Time goes by the fixed step, one physics
// step per frame, unless a test asks for another frame.
#include "tests/support/PastFirstRun.h"
#include "Content/BattleUIContent.h"
#include "Content/MenuContent.h"
#include "Content/SceneContent.h"
#include "GameRuntime.h"
#include "GamePlay/CutsceneManager.h"
#include "GamePlay/GameSystem.h"
#include "GamePlay/Entities/Character/CharacterControl.h"
#include "GamePlay/Entities/Character/CharacterModel.h"
#include "GamePlay/Entities/Enemies/Enemy.h"
#include "GamePlay/GameModes/Levels/LevelMapController.h"
#include "GamePlay/GameModes/Levels/LevelsManager.h"
#include "GamePlay/Map/Environment/Data/EnvironmentDataService.h"
#include "GamePlay/Map/MapManager.h"
#include "GamePlay/Map/Rooms/Variables/DangerousRoom.h"
#include "Installers/ProjectContext.h"
#include "Services/Currency/CurrencyService.h"
#include "Installers/SceneContext.h"
#include "UI/Managers/IUIManager.h"
#include "UI/Popups/Variables/AdsAfterDiePopup.h"
#include "UI/Popups/Variables/Result/ResultPopup.h"
#include "UI/Screens/Base/BaseScreen.h"
#include "UI/Screens/GameModes/CampaignSubscreen.h"
#include "UI/Screens/GameModes/GameModesScreen.h"
#include "UI/Screens/GameModes/LevelElementView.h"

#include "engine/Ads/TestAdvertisementView.h"
#include "engine/App/Application.h"
#include "engine/Core/Clock.h"
#include "engine/Core/Log.h"
#include "engine/Core/Time.h"
#include "engine/Input/Input.h"
#include "engine/Physics/Physics.h"
#include "engine/Platform/ScopedPlatformSandbox.h"
#include "engine/Scene/GameObject.h"
#include "engine/Timeline/TimelinePlayer.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Screen.h"
#include "engine/UI/Text.h"
#include "engine/UI/UITesting.h"

#include <chrono>
#include <functional>
#include <string>

namespace TestSupport {

// The wall clock the game reads (dates, stopwatches, the daily event). It moves only when a test
// moves it: App.Tick steps game time and the frame loop's unscaled time, not this clock.
// Declared first, so that it outlives the game that reads it.
struct CampaignClock {
    Engine::ManualClock Clock;
};

class CampaignDriver : public CampaignClock {
public:
    using ScreenTypes = UI::Screens::ScreenTypes;
    using PopupTypes = UI::Popups::PopupTypes;

    static constexpr float FRAME = Engine::Time::FIXED_DELTA_TIME;

    explicit CampaignDriver(float frame = FRAME) : Frame(frame) {}
    /// The time one frame of RunUntil and the menus' taps moves the game on.
    const float Frame;

    /// The real start-up, up to the main menu.
    bool StartGame() {
        Launch();
        if (!RunUntil([&] { return Shown(ScreenTypes::MainMenu) && !Open(PopupTypes::Loading); })) return false;
        if (!WatchCutscenes) Environment().StartCutscenePlayed = Environment().EndCutscenePlayed = false;
        return true;
    }
    /// The start-up begun on the test's clock and screen, with nothing held.
    void Launch() {
        Clock.SetUtc(std::chrono::sys_days{std::chrono::year{2026} / 5 / 2} + std::chrono::hours{10});
        Engine::Clock::Set(&Clock);
        Engine::Screen::SetSize(ScreenSize.x, ScreenSize.y);
        Engine::Input::Reset();
        Game.Start();
    }
    /// The screen the UI is laid out for; a test that draws sets its picture's size.
    glm::ivec2 ScreenSize{1920, 1080};
    /// False: as a player who has seen both cutscenes, the battles play neither.
    bool WatchCutscenes = false;
    GamePlay::Map::Environment::Data::EnvironmentDataService& Environment() {
        return Project().Resolve<GamePlay::Map::Environment::Data::EnvironmentDataService>();
    }
    ~CampaignDriver() {
        Engine::Input::Reset();
        Engine::Clock::Set(nullptr);
    }

    /// Main menu → play → the campaign map's level `level`, as its node's tap does it, until the
    /// battle's coordinator has closed the Loading popup.
    bool PlayLevel(int level) {
        if (!OpenTheCampaignMap()) return false;
        Modes()->Campaign()->LevelClicked(level);
        return IntoTheBattle();
    }

    /// Main menu → play, until the game modes screen shows the campaign map.
    bool OpenTheCampaignMap() {
        if (!Engine::UITesting::Click(Screen(ScreenTypes::MainMenu)->Owner(), Content::MenuContent::PLAY_BUTTON)) return false;
        App.Tick(Frame);
        return Modes() && Shown(ScreenTypes::GameModes);
    }
    /// The tap on an open level's node of the campaign map, as the player makes it.
    bool TapLevel(int level) { return Engine::UITesting::Click(Node(level).Owner(), Content::MenuContent::LEVEL_BUTTON); }
    /// From a tapped level, until the battle scene runs with its Loading popup closed.
    bool IntoTheBattle() {
        if (!RunUntil([&] { return SceneName() == Content::SceneContent::GAME_PLAY; })) return false;
        return RunUntil([&] { return !Open(PopupTypes::Loading) && Shown(ScreenTypes::Battle); }, 3);
    }
    UI::Screens::GameModes::GameModesScreen* Modes() {
        return dynamic_cast<UI::Screens::GameModes::GameModesScreen*>(Screen(ScreenTypes::GameModes));
    }
    UI::Screens::GameModes::LevelElementView& Node(int level) {
        return *Modes()->Campaign()->LevelViews().at(static_cast<std::size_t>(level - 1)).Get();
    }

    /// The result popup's main-menu button, until the main menu is back.
    bool BackToTheMenu() {
        if (!Result() || !Engine::UITesting::Click(Result()->MainMenuButton()->Owner())) return false;
        Engine::Input::Reset();
        return RunUntil([&] { return SceneName() == Content::SceneContent::MAIN_MENU && !Open(PopupTypes::Loading); });
    }

    bool RunUntil(const std::function<bool()>& done, float seconds = 20) {
        for (float t = 0; t < seconds; t += Frame) {
            if (done()) return true;
            App.Tick(Frame);
        }
        return done();
    }

    Engine::Container& Project() { return Installers::ProjectContext::Instance()->Container(); }
    Engine::Container& Battle() {
        return Engine::GameObject::Find("SceneContext")->GetComponent<Installers::SceneContext>()->Container();
    }
    UI::Managers::IUIManager& UIManager() { return Project().Resolve<UI::Managers::IUIManager>(); }
    GamePlay::GameModes::Levels::LevelsManager& Levels() { return Project().Resolve<GamePlay::GameModes::Levels::LevelsManager>(); }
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

    UI::Popups::Variables::Result::ResultPopup* Result() {
        return dynamic_cast<UI::Popups::Variables::Result::ResultPopup*>(UIManager().PopupsManager().GetPopup(PopupTypes::Result));
    }
    /// The result popup's header, as the player reads it ("Victory", "Defeat"); empty without one.
    std::string ResultHeader() { return ResultText(Content::BattleUIContent::RESULT_HEADER); }
    /// The text at `path` in the result popup; empty without the popup.
    std::string ResultText(const char* path) {
        if (!Result()) return "";
        Engine::GameObject* object = Engine::UITesting::FindByPath(Result()->Owner(), path);
        return object ? object->GetComponent<Engine::Text>()->Value : "<missing>";
    }
    int Balance(Services::Currency::CurrencyType type) {
        return Project().Resolve<Services::Currency::CurrencyService>().GetCurrencyByType(type).Currency();
    }

    GamePlay::Entities::Character::CharacterControl& Hero() {
        return Battle().Resolve<GamePlay::Entities::Character::CharacterControl>();
    }
    GamePlay::Entities::Character::Health& Lives() { return Hero().CharacterModel()->Health(); }
    glm::vec3 HeroAt() { return Hero().GetTransform().Position(); }

    GamePlay::GameModes::Levels::LevelMapController& Corridor() {
        auto* manager = Engine::GameObject::Find(Content::SceneContent::MAP_MANAGER)->GetComponent<GamePlay::Map::MapManager>();
        return dynamic_cast<GamePlay::GameModes::Levels::LevelMapController&>(*manager->Controller());
    }

    /// Hits the character, now mortal, once a life (each after the last respawn), until the
    /// result popup opens; false where it does not.
    bool LoseEveryLife() {
        Lives().ChangeIsImmortality(false);
        for (int i = 0; i < 10 && !Result(); ++i) {
            Hero().Damage(1);
            RunUntil([&] { return Result() != nullptr || !Lives().CanTakeHit(); }, 1);
            RunUntil([&] { return Result() != nullptr || Lives().CanTakeHit(); }, 6);
        }
        return Result() != nullptr;
    }

    /// Hits the mortal character, a life at a time, until the revive offer or the result opens;
    /// false where the offer does not.
    bool LoseTheLastLife() {
        Lives().ChangeIsImmortality(false);
        for (int i = 0; i < 10 && !Offer() && !Result(); ++i) {
            Hero().Damage(1);
            RunUntil([&] { return Offer() != nullptr || !Lives().CanTakeHit(); }, 1);
            RunUntil([&] { return Offer() != nullptr || Result() != nullptr || Lives().CanTakeHit(); }, 6);
        }
        return Offer() != nullptr;
    }
    /// Frames for `seconds` of the frame loop's unscaled time, which the revive offer and the
    /// test advertisement count in; it goes on while the game is stopped.
    void Wait(float seconds) { App.TickFor(seconds, Frame); }
    bool Immortal() {
        return Engine::Physics::LayerToName(Hero().Owner().Layer()) ==
               GamePlay::Entities::Character::CharacterControl::IMMORTALITY_LAYER;
    }

    UI::Popups::Variables::AdsAfterDiePopup* Offer() {
        return dynamic_cast<UI::Popups::Variables::AdsAfterDiePopup*>(UIManager().PopupsManager().GetPopup(PopupTypes::AdsAfterDie));
    }
    /// The text at `path` in the revive offer.
    std::string OfferText(const char* path) {
        Engine::GameObject* object = Offer() ? Engine::UITesting::FindByPath(Offer()->Owner(), path) : nullptr;
        return object ? object->GetComponent<Engine::Text>()->Value : "<missing>";
    }
    bool PressWatch() { return Offer() && Engine::UITesting::Click(Offer()->Owner(), Content::BattleUIContent::OFFER_WATCH_BUTTON); }
    Engine::TestAdvertisementView* Advertisement() {
        Engine::GameObject* object = Engine::GameObject::Find(Engine::TestAdvertisementView::NAME);
        return object ? object->GetComponent<Engine::TestAdvertisementView>() : nullptr;
    }
    bool AdvertisementShown() { return Advertisement() && Advertisement()->IsShown(); }

    /// The battle's cutscene part, with its two players.
    GamePlay::CutsceneManager& Cutscenes() {
        return Engine::GameObject::Find(Content::SceneContent::GAME_SYSTEM)->GetComponent<GamePlay::GameSystem>()->Cutscenes();
    }
    bool StartPlaying() { return Cutscenes().StartCutscenePlayer->IsPlaying(); }
    bool EndPlaying() { return Cutscenes().EndCutscenePlayer->IsPlaying(); }
    Engine::GameObject& BattleHud() { return Screen(ScreenTypes::Battle)->Owner(); }
    /// Whether the Battle screen's object at `path` is shown.
    bool HudShows(const char* path) {
        Engine::GameObject* object = Engine::UITesting::FindByPath(BattleHud(), path);
        return object && object->ActiveInHierarchy();
    }
    bool SkipShown() { return HudShows(Content::BattleUIContent::SKIP_BUTTON); }
    bool PressSkip() { return Engine::UITesting::Click(BattleHud(), Content::BattleUIContent::SKIP_BUTTON); }
    /// The character's own model, which a cutscene hides.
    bool ModelShown() {
        Engine::GameObject* model = Engine::UITesting::FindByPath(Hero().Owner(), "Model");
        return model && model->ActiveSelf();
    }

    /// Holds the joystick (x along the corridor, y across it).
    void Hold(glm::vec2 axis) {
        Engine::Input::SetAxis("Horizontal", axis.x);
        Engine::Input::SetAxis("Vertical", axis.y);
    }

    Engine::ScopedPlatformSandbox Sandbox;
    /// Past the first run unless a test removes the record before the start-up.
    TestSupport::PastFirstRun FirstRun;
    Engine::ScopedLogCapture Log;
    Engine::Application App;
    GameRuntime Game{App, false};
};

} // namespace TestSupport

/*
 * Drives a battle through one start routine and a set of event handlers. Inject stores the
 * services, Start launches the routine, and the routine subscribes the handlers before it waits
 * for the map, so the pause, death and advertisement events are wired early. Both ways to lose, a
 * refused revive and a final death, meet in ShowResultPopup, which draws the popup and then the
 * rewards of the mode. Two flags guard against repeats: _reviveOfferOpen lets an advertisement
 * revive once, and _endlessAttemptEnded lets an endless run be recorded once. OnDestroy undoes the
 * subscriptions through the stored handles and references.
 */
#include "GamePlay/GameSystem.h"

#include "Audio/IAudioManager.h"
#include "GamePlay/Entities/Character/CharacterControl.h"
#include "GamePlay/GameModes/Endless/EndlessManager.h"
#include "GamePlay/GameModes/Endless/EndlessMapController.h"
#include "GamePlay/GameModes/GameMode.h"
#include "GamePlay/GameModes/Levels/LevelMapController.h"
#include "GamePlay/GameModes/Levels/LevelsManager.h"
#include "GamePlay/Map/Environment/Data/EnvironmentDataService.h"
#include "GamePlay/Map/MapManager.h"
#include "Services/Ads/IAdsManager.h"
#include "Services/Coroutines/ICoroutineServices.h"
#include "Services/Input/IInputService.h"
#include "Services/Timer/ITimerService.h"
#include "GamePlay/GameModes/Tutorial/TutorialMapController.h"
#include "Tutorial/TutorialManager.h"
#include "UI/Popups/Variables/Tutorial/TutorialPopup.h"
#include "UI/Managers/IUIManager.h"
#include "UI/Popups/BasePopup.h"
#include "UI/Popups/Variables/IReviveOffer.h"
#include "UI/Popups/Variables/LoadingPopup.h"
#include "UI/Popups/Variables/PausePopup.h"
#include "UI/Popups/Variables/Result/ResultPopup.h"
#include "UI/Screens/Battle/BattleScreen.h"

#include "engine/Container/Container.h"
#include "engine/Core/Log.h"
#include "engine/Timeline/TimelinePlayer.h"

namespace GamePlay {

using GameModes::GameModeType;
using UI::Popups::PopupTypes;
using UI::Popups::Variables::IReviveOffer;
using UI::Popups::Variables::PausePopup;
using UI::Popups::Variables::Result::ResultPopup;
using UI::Screens::Battle::BattleScreen;

// Apart from the map manager, the collaborators stay null until Inject has found a character.
GameSystem::GameSystem(Map::MapManager& mapManager) : _mapManager(&mapManager) {}

// Without a character nothing is stored, so the service pointers stay null and Start must not run
// the sequence. Services fetched with TryResolve are optional and are tested for null where they
// are used.
void GameSystem::Inject(Engine::Container& container) {
    auto* characterControl = container.TryResolve<Entities::Character::CharacterControl>();
    if (!characterControl) {
        Engine::Log::Error("The battle scene has no character: the coordinator stands idle");
        return;
    }
    Construct(*characterControl, container.Resolve<GameModes::GameMode>(),
              container.Resolve<UI::Managers::IUIManager>(), container.TryResolve<Services::Ads::IAdsManager>(),
              container.Resolve<Services::Coroutines::ICoroutineServices>(), container.Resolve<Audio::IAudioManager>(),
              container.Resolve<Services::Timer::ITimerService>(), container.Resolve<Services::Input::IInputService>(),
              container.TryResolve<GameModes::Levels::LevelsManager>());
    _cutsceneManager.Construct(container.TryResolve<Map::Environment::Data::EnvironmentDataService>());
    // A null tutorial manager makes PlaysFirstRun false, so the battle skips the tutorial
    // branches.
    _tutorialManager = container.TryResolve<::Tutorial::TutorialManager>();
}

// Keeps addresses and owns none of the services, so they must outlive this component. The
// character goes into an object reference instead, and is fetched again at each use because it can
// go before this component does.
void GameSystem::Construct(Entities::Character::CharacterControl& characterControl, GameModes::GameMode& gameMode,
                           UI::Managers::IUIManager& uiManager, Services::Ads::IAdsManager* adsManager,
                           Services::Coroutines::ICoroutineServices& coroutineServices,
                           Audio::IAudioManager& audioManager, Services::Timer::ITimerService& timerService,
                           Services::Input::IInputService&, GameModes::Levels::LevelsManager* levelsManager) {
    _characterControl = characterControl;
    _gameMode = &gameMode;
    _uiManager = &uiManager;
    _adsManager = adsManager;
    _coroutineServices = &coroutineServices;
    _audioManager = &audioManager;
    _timerService = &timerService;
    _levelsManager = levelsManager;
}

void GameSystem::Start() {
    // The character doubles as the sign that Inject completed: StartSequence uses _uiManager and
    // _gameMode without a null test.
    if (_characterControl) _startRoutine = StartRoutine(StartSequence());
}

Engine::Routine GameSystem::StartSequence() {
    auto* loading = _uiManager->PopupsManager().GetPopup(PopupTypes::Loading);
    _loadingPopup = dynamic_cast<UI::Popups::Variables::LoadingPopup*>(loading);
    // No revive offer has been made in this battle.
    if (_adsManager) _adsManager->ResetCountBattleAds();
    // Must come before Subscribe, which hangs the pause handler on the screen found here.
    TakeBattleScreen();
    // Looks for the character's health just once, so the model has to exist by now for a death to
    // be heard.
    Subscribe();
    // The map and the cutscene part also come up without a Battle screen: the battle then runs
    // without its head-up display rather than not at all.
    co_await _mapManager->Initialize(*_gameMode, _battleScreen.Get());
    if (auto* character = _characterControl.Get())
        co_await _cutsceneManager.Initialize(*character, *_mapManager, _battleScreen.Get(), *_timerService);
    // Runs after the map and the cutscene part are up, because the tutorial needs the map's
    // controller. The Loading popup stays until this wait is over.
    if (PlaysFirstRun()) co_await StartGameTutorial();
    if (_loadingPopup) co_await CloseLoadingPopup();
    // Reached only when every step above has finished; a routine stopped by OnDestroy leaves it
    // false.
    _started = true;
}

void GameSystem::TakeBattleScreen() {
    _battleScreen = dynamic_cast<BattleScreen*>(_uiManager->ScreensManager().GetScreen(UI::Screens::ScreenTypes::Battle));
    if (!_battleScreen)
        Engine::Log::Warning("No Battle screen is shown: the battle runs without its pause and skip buttons");
}

void GameSystem::Subscribe() {
    if (BattleScreen* screen = _battleScreen.Get())
        _pauseHandle = screen->OnPauseClicked.Subscribe([this] { PauseClicked(); });
    if (Entities::Character::Health* health = CharacterHealth()) {
        _dieHandle = health->OnDie.Subscribe([this] { CharacterDie(); });
        // Remembers that _dieHandle is real. OnDestroy cannot tell that from the health alone,
        // since a model may turn up after this check.
        _listensToHealth = true;
    } else {
        Engine::Log::Error("The character has no model yet: its death would go unanswered");
    }
    if (_adsManager) _rewardedHandle = _adsManager->OnRewardedAdCompleted().Subscribe([this] { HealByAds(); });
}

bool GameSystem::PlaysFirstRun() const { return _tutorialManager && _tutorialManager->PlaysFirstRun(_gameMode->Type); }

// Waits in three stages: for the character's model, for the fixed delay, then for the corridor's
// placement. The character is looked up again after each wait instead of being held in a pointer,
// as it may be gone when the routine resumes.
Engine::Routine GameSystem::StartGameTutorial() {
    while (!_characterControl.Get() || !_characterControl.Get()->CharacterModel()) co_await Engine::NextFrame{};
    co_await Engine::WaitForSeconds{GAME_TUTORIAL_DELAY};
    auto* corridor = dynamic_cast<GameModes::Tutorial::TutorialMapController*>(_mapManager->Controller());
    if (!corridor) {
        Engine::Log::Error("The first run has no first-run corridor: it plays without its in-battle tutorial");
        co_return;
    }
    // The first run's scene object is placed with its room: the tutorial that drives it waits for it.
    while (!corridor->IsPlaced()) co_await Engine::NextFrame{};
    if (Entities::Character::CharacterControl* character = _characterControl.Get())
        _tutorialManager->CreateGameTutorialManager(*_mapManager, *character, *_coroutineServices);
}

// Fills the bar to 1.0, leaves it visible for 0.5 seconds, then closes. The popup is fetched anew
// after the wait, so one that vanished meanwhile is skipped.
Engine::Routine GameSystem::CloseLoadingPopup() {
    if (auto* loading = _loadingPopup.Get()) loading->UpdateProgress(FINAL_PROGRESS);
    co_await Engine::WaitForSeconds{INTRO_SCREEN_DELAY};
    if (auto* loading = _loadingPopup.Get()) loading->CloseTrigger();
}

void GameSystem::PauseClicked() {
    // Drops the handler of the previous pause first. Otherwise a second pause would overwrite the
    // only handle and leave the earlier subscription on the popup, with MainMenu called twice for
    // one choice.
    RemovePauseHandler();
    auto* pause = dynamic_cast<PausePopup*>(_uiManager->PopupsManager().GetPopup(PopupTypes::Pause));
    if (!pause) return;
    _pausePopup = pause;
    _mainMenuHandle = pause->OnMainMenu.Subscribe([this] { MainMenu(); });
}

void GameSystem::MainMenu() {
    // A campaign level or the first run left this way records and pays nothing.
    EndEndlessAttempt();
}

// True means that an endless corridor and service exist, not that this call did the recording.
// Callers may therefore use both without testing them again. The warning is kept to the Endless
// mode, since other modes reach this from the pause popup as a matter of course.
bool GameSystem::EndEndlessAttempt() {
    auto* corridor = dynamic_cast<GameModes::Endless::EndlessMapController*>(_mapManager->Controller());
    GameModes::Endless::EndlessManager* endless = _mapManager->EndlessService();
    if (!corridor || !endless) {
        if (_gameMode->Type == GameModeType::Endless)
            Engine::Log::Warning("No endless corridor or service: the run's score is not recorded");
        return false;
    }
    // A repeated call still answers true, so a result shown later can draw its rewards and score.
    if (_endlessAttemptEnded) return true;
    // Set before EndAttempt, so that anything it triggers that leads back here finds the attempt
    // closed.
    _endlessAttemptEnded = true;
    endless->EndAttempt(corridor->GetCurrentScoreRecord());
    return true;
}

void GameSystem::CharacterDie() {
    // The counter is reset to 0 at the start and raised by ShowAdsPopup. The first death sees 0
    // and gets the offer; the second sees 1 and goes to the result.
    if (!_adsManager || _adsManager->CountBattleAds() != 0) {
        ShowResultPopup();
    } else {
        ShowAdsPopup();
    }
}

void GameSystem::HealByAds() {
    // The offer counts on while the advertisement plays: one that lapsed into the defeat first
    // (or was never made in this battle) revives nobody behind the result.
    if (!_reviveOfferOpen) {
        Engine::Log::Info("A rewarded advertisement completed with no revive offer open: nobody is revived");
        return;
    }
    // Cleared before the healing, so a second completed advertisement finds no open offer and
    // gives no further life.
    _reviveOfferOpen = false;
    if (Entities::Character::Health* health = CharacterHealth()) health->HealByAds();
}

// The popup is shown first and fetched afterwards, then asked whether it can act as a revive
// offer. A missing popup and one of another kind both fail the cast and end in the result.
void GameSystem::ShowAdsPopup() {
    auto& popups = _uiManager->PopupsManager();
    popups.ShowPopup(PopupTypes::AdsAfterDie);
    UI::Popups::BasePopup* popup = popups.GetPopup(PopupTypes::AdsAfterDie);
    auto* offer = dynamic_cast<IReviveOffer*>(popup);
    if (offer) {
        // Kept as a BasePopup so the reference can follow its lifetime; RemoveOfferHandler casts
        // it back to the offer interface.
        _adsAfterDiePopup = popup;
        _offerClosedHandle = offer->AdsPopupClosed().Subscribe([this] { ShowResultPopup(); });
        _reviveOfferOpen = true;
    }
    // Counts even when no offer opened, so the next death does not try again.
    if (_adsManager) _adsManager->IncreaseCountBattleAds();
    // With no offer on screen nothing would ever close it: the stopped battle would wait for
    // good. The result shows instead.
    if (!offer) ShowResultPopup();
}

void GameSystem::ShowResultPopup() {
    // Closes the offer before the result appears: a late advertisement can no longer revive, and
    // the offer's closing can no longer call this method again. As that closing event itself leads
    // here, the handler may be removed while the event is still being raised.
    RemoveOfferHandler();
    auto& popups = _uiManager->PopupsManager();
    popups.ShowPopup(PopupTypes::Result);
    auto* result = dynamic_cast<ResultPopup*>(popups.GetPopup(PopupTypes::Result));
    if (!result) return;
    // The defeat layout is drawn first; the rewards are added to it only where the mode has some.
    result->Draw(false);
    ShowDefeatRewards(*result);
}

void GameSystem::ShowDefeatRewards(ResultPopup& result) {
    switch (_gameMode->Type) {
    case GameModeType::Level: {
        if (!_levelsManager) {
            Engine::Log::Warning("No levels service: the lost level pays nothing");
            return;
        }
        auto* corridor = dynamic_cast<GameModes::Levels::LevelMapController*>(_mapManager->Controller());
        // Reports the loss before the rewards are read, with a progress of 0 when the controller
        // is not a level corridor.
        _levelsManager->CharacterDie(corridor ? corridor->GetCurrentProgressRecord() : 0.0f);
        if (const auto& rewards = _levelsManager->GetRewardResult()) result.DrawRewards(*rewards, GameModeType::Level);
        break;
    }
    case GameModeType::Endless: {
        // A true answer guarantees the service and the corridor type, which is what permits the
        // unchecked dereference and the static_cast below.
        if (!EndEndlessAttempt()) return;
        GameModes::Endless::EndlessManager& endless = *_mapManager->EndlessService();
        if (const auto& rewards = endless.GetRewardResult()) result.DrawRewards(*rewards, GameModeType::Endless);
        // Read after the attempt was recorded: a new record shows as both numbers.
        auto* corridor = static_cast<GameModes::Endless::EndlessMapController*>(_mapManager->Controller());
        result.DrawScore(endless.CurrentRecordScore(), corridor->GetCurrentScoreRecord());
        break;
    }
    case GameModeType::Tutorial:
        // The first run's result pays nothing.
        break;
    }
}

// Call once for each player: a second call would add the four handlers again and run each twice
// per signal.
void GameSystem::ListenToCutscene(Engine::TimelinePlayer& player) {
    player.OnSignal(COMPLETE_LEVEL_SIGNAL).Subscribe([this] { CompleteLevel(); });
    player.OnSignal(ACTIVATE_SCENE_OBJECTS_SIGNAL).Subscribe([this] { ActivateSceneObjects(); });
    player.OnSignal(OPEN_DOOR_SIGNAL).Subscribe([this] { OpenDoor(); });
    player.OnSignal(CLOSE_DOOR_SIGNAL).Subscribe([this] { CloseDoor(); });
}

void GameSystem::CompleteLevel() { _cutsceneManager.CompleteLevel(); }

// The scene objects are activated in every mode; the joystick step follows only in the first run,
// and only if the tutorial popup exists.
void GameSystem::ActivateSceneObjects() {
    _cutsceneManager.ActivateSceneObjects();
    if (!PlaysFirstRun()) return;
    auto* popup = dynamic_cast<UI::Popups::Variables::Tutorial::TutorialPopup*>(
        _uiManager->PopupsManager().GetPopup(PopupTypes::Tutorial));
    if (popup) popup->StartAction(UI::Popups::Variables::Tutorial::TutorialPopupStepType::Joystick, false);
}

void GameSystem::OpenDoor() { _cutsceneManager.OpenDoor(); }

void GameSystem::CloseDoor() { _cutsceneManager.CloseDoor(); }

// Looks the health up on every call, as the character or its model may be absent. Callers must
// test for null.
Entities::Character::Health* GameSystem::CharacterHealth() const {
    Entities::Character::CharacterControl* character = _characterControl.Get();
    if (!character || !character->CharacterModel()) return nullptr;
    return &character->CharacterModel()->Health();
}

// Can be called at any time, also when no offer was made: a null reference fails the cast, and the
// flag and handle are reset regardless.
void GameSystem::RemoveOfferHandler() {
    _reviveOfferOpen = false;
    if (auto* offer = dynamic_cast<IReviveOffer*>(_adsAfterDiePopup.Get()))
        offer->AdsPopupClosed().Unsubscribe(_offerClosedHandle);
    _offerClosedHandle = {};
}

void GameSystem::RemovePauseHandler() {
    if (PausePopup* pause = _pausePopup.Get()) pause->OnMainMenu.Unsubscribe(_mainMenuHandle);
    _mainMenuHandle = {};
}

void GameSystem::OnDestroy() {
    // Stopped first, so the start sequence cannot resume and subscribe or wait on objects being
    // taken down.
    if (_startRoutine) StopRoutine(_startRoutine);
    _startRoutine = {};
    RemovePauseHandler();
    if (_audioManager) _audioManager->MuteAllEffectSounds();
    // A character that went first took its health with it, and the handler too.
    if (Entities::Character::Health* health = CharacterHealth(); health && _listensToHealth)
        health->OnDie.Unsubscribe(_dieHandle);
    _listensToHealth = false;
    // The handler captures this component, so leaving it on a longer-lived service would call into
    // a destroyed object.
    if (_adsManager) _adsManager->OnRewardedAdCompleted().Unsubscribe(_rewardedHandle);
    RemoveOfferHandler();
    if (BattleScreen* screen = _battleScreen.Get()) screen->OnPauseClicked.Unsubscribe(_pauseHandle);
    _cutsceneManager.Dispose();
    // The in-battle tutorial is this battle's: its handlers and its demonstration go with it.
    if (_tutorialManager) _tutorialManager->Dispose();
}

} // namespace GamePlay

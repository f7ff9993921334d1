#pragma once
#include "GamePlay/CutsceneManager.h"

#include "engine/Core/Event.h"
#include "engine/Routines/Routine.h"
#include "engine/Scene/Component.h"
#include "engine/Core/Object.h"

namespace Audio {
class IAudioManager;
}
namespace Engine {
class TimelinePlayer;
}
namespace GamePlay::Entities::Character {
class CharacterControl;
class Health;
} // namespace GamePlay::Entities::Character
namespace GamePlay::GameModes {
class GameMode;
}
namespace GamePlay::GameModes::Levels {
class LevelsManager;
}
namespace GamePlay::Map {
class MapManager;
}
namespace Services::Ads {
class IAdsManager;
}
namespace Services::Coroutines {
class ICoroutineServices;
}
namespace Services::Input {
class IInputService;
}
namespace Services::Timer {
class ITimerService;
}
namespace Tutorial {
class TutorialManager;
}
namespace UI::Managers {
class IUIManager;
}
namespace UI::Popups {
class BasePopup;
}
namespace UI::Popups::Variables {
class LoadingPopup;
class PausePopup;
} // namespace UI::Popups::Variables
namespace UI::Popups::Variables::Result {
class ResultPopup;
}
namespace UI::Screens::Battle {
class BattleScreen;
}

namespace GamePlay {

// The battle scene's coordinator. It starts the battle (the map, the cutscene part, closing the
// Loading popup), answers the character's death with one revive offer per battle and then the
// defeat result of the game mode, follows the pause popup's way back to the main menu, relays
// the cutscenes' signals, and takes off everything it put on project-wide objects when the
// battle scene goes. The win at the end door goes through the cutscene part to the end room.
class GameSystem : public Engine::Component {
public:
    // Game seconds between the full loading bar and the Loading popup's close.
    static constexpr float INTRO_SCREEN_DELAY = 0.5f;
    static constexpr float FINAL_PROGRESS = 1.0f;
    // Game seconds between the cutscene step and the first run's in-battle tutorial.
    static constexpr float GAME_TUTORIAL_DELAY = 1.5f;

    explicit GameSystem(Map::MapManager& mapManager);

    void Inject(Engine::Container& container) override;
    /// `adsManager` and `levelsManager` may be null: without advertisements a death goes
    /// straight to the result, without the levels service a lost level pays nothing.
    void Construct(Entities::Character::CharacterControl& characterControl, GameModes::GameMode& gameMode,
                   UI::Managers::IUIManager& uiManager, Services::Ads::IAdsManager* adsManager,
                   Services::Coroutines::ICoroutineServices& coroutineServices, Audio::IAudioManager& audioManager,
                   Services::Timer::ITimerService& timerService, Services::Input::IInputService& inputService,
                   GameModes::Levels::LevelsManager* levelsManager);

    /// The Battle screen opened the pause popup: its main-menu choice is followed.
    void PauseClicked();
    /// The pause popup leaves for the main menu; the scene switch itself is the popup's.
    void MainMenu();
    /// The character lost its last life (the game is already stopped): the revive offer on the
    /// battle's first death, the defeat on any later one or when no advertisements are served.
    void CharacterDie();
    /// A rewarded advertisement was watched to the end: one life back, while this battle's
    /// revive offer is open; nothing once it lapsed into the defeat.
    void HealByAds();
    /// The battle's first death: the revive offer; the defeat at once when no offer opens.
    void ShowAdsPopup();
    /// The defeat result of the game mode.
    void ShowResultPopup();

    // Signals of the cutscene timelines, by the names the timelines give them.
    static constexpr const char* COMPLETE_LEVEL_SIGNAL = "CompleteLevel";
    static constexpr const char* ACTIVATE_SCENE_OBJECTS_SIGNAL = "ActivateSceneObjects";
    static constexpr const char* OPEN_DOOR_SIGNAL = "OpenDoor";
    static constexpr const char* CLOSE_DOOR_SIGNAL = "CloseDoor";
    /// Binds the four signals of a cutscene's timeline to this coordinator (the scene's wiring).
    void ListenToCutscene(Engine::TimelinePlayer& player);
    void CompleteLevel();
    void ActivateSceneObjects();
    void OpenDoor();
    void CloseDoor();

    CutsceneManager& Cutscenes() { return _cutsceneManager; }
    /// True once the start sequence has run to its end.
    bool IsStarted() const { return _started; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Routine StartSequence();
    void TakeBattleScreen();
    void Subscribe();
    Engine::Routine CloseLoadingPopup();
    // The battle is the first run still to be won (its mode and the tutorial's state).
    bool PlaysFirstRun() const;
    // Once the character stands, 1.5 s on and the first run's scene object placed: the in-battle
    // tutorial.
    Engine::Routine StartGameTutorial();
    void RemoveOfferHandler();
    void RemovePauseHandler();
    void ShowDefeatRewards(UI::Popups::Variables::Result::ResultPopup& result);
    // Records an endless attempt's score and pays its rewards, once per battle; false when there
    // is no endless corridor or service to record it.
    bool EndEndlessAttempt();
    Entities::Character::Health* CharacterHealth() const;

    Map::MapManager* _mapManager;
    CutsceneManager _cutsceneManager;

    Engine::ObjectRef<Entities::Character::CharacterControl> _characterControl;
    GameModes::GameMode* _gameMode = nullptr;
    UI::Managers::IUIManager* _uiManager = nullptr;
    Services::Ads::IAdsManager* _adsManager = nullptr;
    Services::Coroutines::ICoroutineServices* _coroutineServices = nullptr;
    Audio::IAudioManager* _audioManager = nullptr;
    Services::Timer::ITimerService* _timerService = nullptr;
    GameModes::Levels::LevelsManager* _levelsManager = nullptr;
    ::Tutorial::TutorialManager* _tutorialManager = nullptr;

    Engine::ObjectRef<UI::Screens::Battle::BattleScreen> _battleScreen;
    Engine::ObjectRef<UI::Popups::Variables::LoadingPopup> _loadingPopup;
    Engine::ObjectRef<UI::Popups::BasePopup> _adsAfterDiePopup;
    Engine::ObjectRef<UI::Popups::Variables::PausePopup> _pausePopup;
    Engine::RoutineHandle _startRoutine;
    bool _started = false;

    // Whether the death handler is on the character's health.
    bool _listensToHealth = false;
    Engine::EventHandle _pauseHandle;
    Engine::EventHandle _dieHandle;
    Engine::EventHandle _rewardedHandle;
    Engine::EventHandle _offerClosedHandle;
    // This battle's revive offer is on screen, neither lapsed nor used.
    bool _reviveOfferOpen = false;
    // The endless attempt of this battle was recorded and paid: a second way out pays nothing.
    bool _endlessAttemptEnded = false;
    Engine::EventHandle _mainMenuHandle;
};

} // namespace GamePlay

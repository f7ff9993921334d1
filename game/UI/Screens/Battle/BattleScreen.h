#pragma once
#include "UI/Popups/PopupTypes.h"
#include "UI/Screens/Base/BaseScreen.h"
#include "UI/Screens/Battle/ProgressPanel.h"
#include "UI/Screens/Battle/SpellsPanel.h"
#include "UI/Widgets/Hint.h"

#include "engine/Core/Event.h"
#include "engine/Core/Object.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"

#include <vector>

namespace GamePlay::Entities::Character {
class CharacterModel;
}
namespace GamePlay::GameModes {
class GameMode;
}
namespace GamePlay::GameModes::Endless {
class IEndlessManager;
}
namespace GamePlay::GameModes::Levels {
class ILevelsManager;
}
namespace Services::Sequence {
class IGameplaySequence;
}
namespace Services::Storage {
class IStorageService;
}
namespace Services::Timer {
class ITimerService;
}
namespace Tutorial {
class ITutorialManager;
}

namespace UI::Screens::Battle {

// The battle's head-up display: lives and mana bars, the spell buttons, the joystick, the
// run's progress with its stars bar, the pause and skip buttons and the missing-mana hint.
// It knows only project-wide services: the objects of each battle find it through the screen
// service and drive it, and each battle wires it afresh.
class BattleScreen : public BaseScreen {
public:
    static constexpr const char* MISSING_MANA_ENTRY = "MissingMana";
    static constexpr float BAR_TWEEN_SECONDS = 0.5f;

    /// Raised after the pause popup opened and the game stopped.
    Engine::Event<> OnPauseClicked;
    /// Raised when the player skips a running cutscene.
    Engine::Event<> OnSkipCutscene;

    /// The levels, endless and tutorial services are optional: a game without one of them
    /// leaves the matching set-up undone (logged) and plays as with the tutorial completed.
    void Inject(Engine::Container& container) override;
    void Construct(Services::Sequence::IGameplaySequence& gameplaySequence,
                   GamePlay::GameModes::Levels::ILevelsManager* levelsManager,
                   Services::Timer::ITimerService& timerService,
                   GamePlay::GameModes::Endless::IEndlessManager* endlessManager,
                   GamePlay::GameModes::GameMode& gameMode, Services::Storage::IStorageService& storageService,
                   ::Tutorial::ITutorialManager* tutorialManager);

    /// Shows the screen, then the character's lives, mana and spells when a character is set.
    void Show() override;

    /// The on-screen joystick's object; the character switches it on once it is wired.
    Engine::GameObject* Joystick() const { return _joystick.Get(); }
    /// The spell buttons; button i serves the character's spell i.
    Battle::SpellsPanel* SpellsPanel() const { return _spellsPanel.Get(); }
    /// The run's progress and the missing-mana bubble.
    Battle::ProgressPanel* ProgressPanel() const { return _progressPanel.Get(); }
    Widgets::Hint* Hint() const { return _hint.Get(); }

    /// Keeps the character's state and shows its lives, mana and spells.
    void SetCharacterData(GamePlay::Entities::Character::CharacterModel& characterModel);
    /// Forgets the character's state; the character calls it as it goes, so that a later `Show`
    /// never reads a state that is gone.
    void ClearCharacterData(const GamePlay::Entities::Character::CharacterModel& characterModel);
    /// Progress for the selected campaign level: its star times, its stored stars, its title.
    void InitializeLevelUI();
    /// Progress for the scripted first run (level 0), with the settings button in place of pause.
    void InitializeTutorialUI();
    /// The endless score from 0 with the selected difficulty's record.
    void InitializeEndlessUI();
    /// Share of the way to the end room, 0 to 1.
    void UpdateLevelProgress(float progress);
    /// The endless score, shown whole (truncated).
    void UpdateEndlessScore(float score);
    /// The lives count and bar (the bar moves in real time, also while the game is stopped).
    void ChangeHealth(int value);
    /// The whole mana and its bar (the bar moves in real time, also while the game is stopped).
    void ChangeMana(float value);
    /// Pops up the hint with the missing mana; it hides itself after its delay of game time.
    void ShowMissingManaHint(int value);
    /// Shows or hides the skip button, when the screen has one.
    void ChangeSkipButtonActivity(bool isActive);
    /// The joystick, the spells, the progress and the bars together (off while a cutscene plays).
    void ChangeGamePanelsActivity(bool isActive);
    /// Every control at once, and the joystick (off while a hit plays out).
    void ChangeInteractability(bool isInteractable);

    /// What the template hands over: the editor-set pieces of the screen.
    struct Pieces {
        Engine::CanvasGroup* MainCanvasGroup = nullptr;
        Engine::Button* PauseButton = nullptr;
        Engine::Button* SettingsButton = nullptr;
        Engine::Button* SkipCutsceneButton = nullptr;
        Engine::GameObject* Joystick = nullptr;
        Engine::Image* HealthImage = nullptr;
        Engine::Text* HealthText = nullptr;
        Engine::Image* ManaImage = nullptr;
        Engine::Text* ManaText = nullptr;
        Engine::GameObject* IndicatorsPanel = nullptr;
        Battle::ProgressPanel* ProgressPanel = nullptr;
        Battle::SpellsPanel* SpellsPanel = nullptr;
        Widgets::Hint* Hint = nullptr;
    };
    void SetPieces(const Pieces& pieces);

protected:
    void Awake() override;
    void Update() override;
    // Moves the bars, where the engine's tweens would, after the other late updates.
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void FullRefresh();
    void Pause();
    void Skip();
    void TutorialSettings();
    void ResumeAfterSettings(Popups::PopupTypes popupType);
    void StopListeningForSettings();
    void UpdateStars();
    int StoredLevelStarCount(int level);
    int StoredTutorialStarCount();
    // A bar's fill moving linearly, in real time, from where it is to where it goes.
    struct BarMotion {
        Engine::ObjectRef<Engine::Image> Image;
        float From = 0;
        float To = 0;
        float Elapsed = 0;
        long StartFrame = 0;
        bool Started = false;
        bool Running = false;
    };
    // Sends the bar toward `end` over BAR_TWEEN_SECONDS, from wherever it is next frame: the
    // bars still move while the game is stopped, and a new change takes over from a running one.
    // Kept per bar rather than a tween per change, so that a change touches no heap.
    static void TweenFill(BarMotion& motion, Engine::Image* image, float end);
    static void Advance(BarMotion& motion);
    static void SetActive(const Engine::ObjectRef<Engine::GameObject>& object, bool active);

    Services::Sequence::IGameplaySequence* _gameplaySequence = nullptr;
    GamePlay::GameModes::Levels::ILevelsManager* _levelsManager = nullptr;
    Services::Timer::ITimerService* _timerService = nullptr;
    GamePlay::GameModes::Endless::IEndlessManager* _endlessManager = nullptr;
    GamePlay::GameModes::GameMode* _gameMode = nullptr;
    Services::Storage::IStorageService* _storageService = nullptr;
    ::Tutorial::ITutorialManager* _tutorialManager = nullptr;
    GamePlay::Entities::Character::CharacterModel* _characterModel = nullptr;

    Engine::ObjectRef<Engine::CanvasGroup> _mainCanvasGroup;
    Engine::ObjectRef<Engine::Button> _pauseButton;
    Engine::ObjectRef<Engine::Button> _settingsButton;
    Engine::ObjectRef<Engine::Button> _skipCutsceneButton;
    Engine::ObjectRef<Engine::GameObject> _joystick;
    Engine::ObjectRef<Engine::Image> _healthImage;
    Engine::ObjectRef<Engine::Text> _healthText;
    Engine::ObjectRef<Engine::Image> _manaImage;
    BarMotion _healthMotion;
    BarMotion _manaMotion;
    Engine::ObjectRef<Engine::Text> _manaText;
    Engine::ObjectRef<Engine::GameObject> _indicatorsPanel;
    Engine::ObjectRef<Battle::ProgressPanel> _progressPanel;
    Engine::ObjectRef<Battle::SpellsPanel> _spellsPanel;
    Engine::ObjectRef<Widgets::Hint> _hint;

    Engine::EventHandle _pauseHandle;
    Engine::EventHandle _skipHandle;
    Engine::EventHandle _settingsHandle;
    Engine::EventHandle _popupHiddenHandle;
};

} // namespace UI::Screens::Battle

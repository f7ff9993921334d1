#pragma once
#include "UI/Screens/Base/BaseScreen.h"
#include "UI/Screens/Battle/ProgressPanel.h"
#include "UI/Screens/Battle/SpellsPanel.h"
#include "UI/Widgets/Hint.h"

#include "engine/Core/Event.h"
#include "engine/Scene/Object.h"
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
namespace Services::Sequence {
class IGameplaySequence;
}
namespace Services::Storage {
class IStorageService;
}
namespace Services::Timer {
class ITimerService;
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

    // Raised after the pause popup opened and the game stopped.
    Engine::Event<> OnPauseClicked;
    Engine::Event<> OnSkipCutscene;

    void Inject(Engine::Container& container) override;
    void Construct(Services::Sequence::IGameplaySequence& gameplaySequence, Services::Timer::ITimerService& timerService,
                   GamePlay::GameModes::GameMode& gameMode, Services::Storage::IStorageService& storageService);

    void Show() override;

    Engine::GameObject* Joystick() const { return _joystick.Get(); }
    Battle::SpellsPanel* SpellsPanel() const { return _spellsPanel.Get(); }
    Battle::ProgressPanel* ProgressPanel() const { return _progressPanel.Get(); }
    Widgets::Hint* Hint() const { return _hint.Get(); }

    // Keeps the character's state and shows its lives, mana and spells.
    void SetCharacterData(GamePlay::Entities::Character::CharacterModel& characterModel);
    // Forgets the character's state; the character calls it as it goes, so that a later `Show`
    // never reads a state that is gone.
    void ClearCharacterData(const GamePlay::Entities::Character::CharacterModel& characterModel);
    // Share of the way to the end room, 0 to 1.
    void UpdateLevelProgress(float progress);
    void UpdateEndlessScore(float score);
    void ChangeHealth(int value);
    void ChangeMana(float value);
    void ShowMissingManaHint(int value);
    void ChangeSkipButtonActivity(bool isActive);
    // The joystick, the spells, the progress and the bars together (off while a cutscene plays).
    void ChangeGamePanelsActivity(bool isActive);
    // Every control at once, and the joystick (off while a hit plays out).
    void ChangeInteractability(bool isInteractable);

    struct Parts {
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
    void SetParts(const Parts& parts);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void FullRefresh();
    void Pause();
    void Skip();
    void UpdateStars();
    static void TweenFill(Engine::Image* image, float end);
    static void SetActive(const Engine::ObjectRef<Engine::GameObject>& object, bool active);

    Services::Sequence::IGameplaySequence* _gameplaySequence = nullptr;
    Services::Timer::ITimerService* _timerService = nullptr;
    GamePlay::GameModes::GameMode* _gameMode = nullptr;
    Services::Storage::IStorageService* _storageService = nullptr;
    GamePlay::Entities::Character::CharacterModel* _characterModel = nullptr;

    Engine::ObjectRef<Engine::CanvasGroup> _mainCanvasGroup;
    Engine::ObjectRef<Engine::Button> _pauseButton;
    Engine::ObjectRef<Engine::Button> _settingsButton;
    Engine::ObjectRef<Engine::Button> _skipCutsceneButton;
    Engine::ObjectRef<Engine::GameObject> _joystick;
    Engine::ObjectRef<Engine::Image> _healthImage;
    Engine::ObjectRef<Engine::Text> _healthText;
    Engine::ObjectRef<Engine::Image> _manaImage;
    Engine::ObjectRef<Engine::Text> _manaText;
    Engine::ObjectRef<Engine::GameObject> _indicatorsPanel;
    Engine::ObjectRef<Battle::ProgressPanel> _progressPanel;
    Engine::ObjectRef<Battle::SpellsPanel> _spellsPanel;
    Engine::ObjectRef<Widgets::Hint> _hint;

    Engine::EventHandle _pauseHandle;
    Engine::EventHandle _skipHandle;
};

} // namespace UI::Screens::Battle

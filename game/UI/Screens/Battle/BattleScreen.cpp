#include "UI/Screens/Battle/BattleScreen.h"

#include "GamePlay/Entities/Character/CharacterModel.h"
#include "GamePlay/GameModes/GameMode.h"
#include "Services/Sequence/GameplaySequence.h"
#include "Services/Sequence/IGameplaySequence.h"
#include "Services/Storage/IStorageService.h"
#include "Services/Timer/ITimerService.h"
#include "UI/Managers/IUIManager.h"
#include "UI/Popups/PopupTypes.h"

#include "engine/Container/Container.h"
#include "engine/Scene/GameObject.h"
#include "engine/Tween/Ease.h"
#include "engine/Tween/Tweens.h"

#include <string>

namespace UI::Screens::Battle {

namespace {
using GamePlay::GameModes::GameModeType;
} // namespace

void BattleScreen::Inject(Engine::Container& container) {
    BaseScreen::Inject(container);
    Construct(container.Resolve<Services::Sequence::IGameplaySequence>(),
              container.Resolve<Services::Timer::ITimerService>(), container.Resolve<GamePlay::GameModes::GameMode>(),
              container.Resolve<Services::Storage::IStorageService>());
}

void BattleScreen::Construct(Services::Sequence::IGameplaySequence& gameplaySequence,
                             Services::Timer::ITimerService& timerService, GamePlay::GameModes::GameMode& gameMode,
                             Services::Storage::IStorageService& storageService) {
    _gameplaySequence = &gameplaySequence;
    _timerService = &timerService;
    _gameMode = &gameMode;
    _storageService = &storageService;
}

void BattleScreen::SetParts(const Parts& parts) {
    _mainCanvasGroup = parts.MainCanvasGroup;
    _pauseButton = parts.PauseButton;
    _settingsButton = parts.SettingsButton;
    _skipCutsceneButton = parts.SkipCutsceneButton;
    _joystick = parts.Joystick;
    _healthImage = parts.HealthImage;
    _healthText = parts.HealthText;
    _manaImage = parts.ManaImage;
    _manaText = parts.ManaText;
    _indicatorsPanel = parts.IndicatorsPanel;
    _progressPanel = parts.ProgressPanel;
    _spellsPanel = parts.SpellsPanel;
    _hint = parts.Hint;
}

void BattleScreen::Awake() {
    if (Engine::Button* pause = _pauseButton.Get()) _pauseHandle = pause->OnClick.Subscribe([this] { Pause(); });
    if (Engine::Button* skip = _skipCutsceneButton.Get()) _skipHandle = skip->OnClick.Subscribe([this] { Skip(); });
}

void BattleScreen::OnDestroy() {
    if (Engine::Button* pause = _pauseButton.Get()) pause->OnClick.Unsubscribe(_pauseHandle);
    if (Engine::Button* skip = _skipCutsceneButton.Get()) skip->OnClick.Unsubscribe(_skipHandle);
    BaseScreen::OnDestroy();
}

void BattleScreen::Show() {
    BaseScreen::Show();
    if (_characterModel) FullRefresh();
}

void BattleScreen::SetCharacterData(GamePlay::Entities::Character::CharacterModel& characterModel) {
    _characterModel = &characterModel;
    FullRefresh();
}

void BattleScreen::ClearCharacterData(const GamePlay::Entities::Character::CharacterModel& characterModel) {
    if (_characterModel == &characterModel) _characterModel = nullptr;
}

void BattleScreen::FullRefresh() {
    ChangeHealth(_characterModel->Health().HealthCount());
    ChangeMana(_characterModel->Mana().ManaValue());
    if (Battle::SpellsPanel* spells = _spellsPanel.Get()) spells->Initialize(_characterModel->SpellsConfig());
}

void BattleScreen::Update() {
    if (_gameMode && (_gameMode->Type == GameModeType::Level || _gameMode->Type == GameModeType::Tutorial)) {
        UpdateStars();
    }
}

void BattleScreen::UpdateStars() {
    if (!_timerService || !_progressPanel) return;
    const std::string timer = Services::Sequence::GameplaySequence::BATTLE_STARS_TIMER;
    const auto& timers = _timerService->Timers();
    auto found = timers.find(timer);
    if (found == timers.end() || !found->second.IsRunning) return;
    _progressPanel->LevelProgress().UpdateStarsSlider(_timerService->CalculateElapsedTime(timer));
}

void BattleScreen::UpdateLevelProgress(float progress) {
    if (Battle::ProgressPanel* panel = _progressPanel.Get()) panel->LevelProgress().UpdateLevelProgress(progress);
}

void BattleScreen::UpdateEndlessScore(float score) {
    if (Battle::ProgressPanel* panel = _progressPanel.Get()) panel->EndlessProgress().SetScore(static_cast<int>(score));
}

void BattleScreen::ChangeHealth(int value) {
    if (Engine::Text* text = _healthText.Get()) text->Value = std::to_string(value);
    int maxHealth = _characterModel ? _characterModel->Health().MaxHealth() : 0;
    TweenFill(_healthImage.Get(), maxHealth > 0 ? static_cast<float>(value) / static_cast<float>(maxHealth) : 0.0f);
}

void BattleScreen::ChangeMana(float value) {
    int whole = static_cast<int>(value);
    if (Engine::Text* text = _manaText.Get()) text->Value = std::to_string(whole);
    float maxMana = _characterModel ? _characterModel->Mana().MaxMana() : 0.0f;
    TweenFill(_manaImage.Get(), maxMana > 0 ? static_cast<float>(whole) / maxMana : 0.0f);
}

void BattleScreen::TweenFill(Engine::Image* image, float end) {
    if (!image) return;
    Engine::ObjectRef<Engine::Image> target(image);
    // Real time: the bars still move while the game is stopped. A new change starts a new
    // tween beside a running one; the later one has the last word.
    Engine::Tweens::FillAmount([target] { return target ? target->FillAmount : 0.0f; },
                               [target](float value) {
                                   if (Engine::Image* live = target.Get()) live->FillAmount = value;
                               },
                               end, BAR_TWEEN_SECONDS)
        .SetEase(Engine::Ease::Linear)
        .SetUpdate(true)
        .SetTarget(image);
}

void BattleScreen::ShowMissingManaHint(int value) {
    Widgets::Hint* hint = _hint.Get();
    if (!hint) return;
    hint->Owner().SetActive(true);
    hint->SetTextWithValue(MISSING_MANA_ENTRY, value);
    hint->Show();
}

void BattleScreen::ChangeSkipButtonActivity(bool isActive) {
    if (Engine::Button* skip = _skipCutsceneButton.Get()) skip->Owner().SetActive(isActive);
}

void BattleScreen::ChangeGamePanelsActivity(bool isActive) {
    SetActive(_joystick, isActive);
    if (Battle::SpellsPanel* spells = _spellsPanel.Get()) spells->Owner().SetActive(isActive);
    if (Battle::ProgressPanel* progress = _progressPanel.Get()) progress->Owner().SetActive(isActive);
    SetActive(_indicatorsPanel, isActive);
}

void BattleScreen::ChangeInteractability(bool isInteractable) {
    if (Engine::CanvasGroup* group = _mainCanvasGroup.Get()) group->Interactable = isInteractable;
    SetActive(_joystick, isInteractable);
}

void BattleScreen::Pause() {
    ButtonClickedSound();
    if (UIManager) UIManager->PopupsManager().ShowPopup(Popups::PopupTypes::Pause);
    if (_gameplaySequence) _gameplaySequence->StopGame();
    OnPauseClicked.Invoke();
}

void BattleScreen::Skip() {
    ButtonClickedSound();
    OnSkipCutscene.Invoke();
    ChangeSkipButtonActivity(false);
}

void BattleScreen::SetActive(const Engine::ObjectRef<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* live = object.Get()) live->SetActive(active);
}

} // namespace UI::Screens::Battle

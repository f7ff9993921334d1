/*
 * Connects a battle to its on-screen controls. Services arrive through Inject and widgets through
 * SetPieces; then one of the Initialize...UI methods prepares the progress panel for the mode, and
 * SetCharacterData fills the bars and spells. Health and mana changes set the text at once but
 * only record a target for the bar, which LateUpdate moves over the following frames. Button
 * clicks go the other way, to the popups, the gameplay sequence and the screen's events.
 */
#include "UI/Screens/Battle/BattleScreen.h"

#include "GamePlay/Entities/Character/CharacterModel.h"
#include "GamePlay/GameModes/Endless/IEndlessManager.h"
#include "GamePlay/GameModes/GameMode.h"
#include "GamePlay/GameModes/Levels/ILevelsManager.h"
#include "Services/Sequence/GameplaySequence.h"
#include "Services/Sequence/IGameplaySequence.h"
#include "Services/Storage/IStorageService.h"
#include "Services/Storage/StorageConstants.h"
#include "Services/Timer/ITimerService.h"
#include "Tutorial/ITutorialManager.h"
#include "UI/Managers/IUIManager.h"
#include "UI/Popups/IPopupsManager.h"
#include "UI/Popups/PopupTypes.h"

#include "engine/Container/Container.h"
#include "engine/Core/Log.h"
#include "engine/Json/JsonFields.h"
#include "engine/Scene/GameObject.h"
#include "engine/Core/Time.h"

#include <algorithm>
#include <string>

namespace UI::Screens::Battle {

namespace {

using GamePlay::GameModes::GameModeType;
using Services::Storage::StorageConstants;

// Only the stars of a stored progress record: the HUD shows them and writes nothing.
struct StoredStars {
    int StarCount = 0;
};

void FromJson(const Engine::Json& json, StoredStars& record) {
    // Arrays, numbers and null are refused before any field is read.
    if (!json.is_object()) throw Engine::JsonError("a progress record is an object");
    Engine::JsonFields::Read(json, "StarCount", record.StarCount);
}

void ToJson(Engine::Json& json, const StoredStars& record) { Engine::JsonFields::Write(json, "StarCount", record.StarCount); }

} // namespace

void BattleScreen::Inject(Engine::Container& container) {
    BaseScreen::Inject(container);
    // Resolve supplies references, while TryResolve supplies pointers that may be null; the
    // Initialize...UI methods test those before use.
    Construct(container.Resolve<Services::Sequence::IGameplaySequence>(),
              container.TryResolve<GamePlay::GameModes::Levels::ILevelsManager>(),
              container.Resolve<Services::Timer::ITimerService>(),
              container.TryResolve<GamePlay::GameModes::Endless::IEndlessManager>(),
              container.Resolve<GamePlay::GameModes::GameMode>(), container.Resolve<Services::Storage::IStorageService>(),
              container.TryResolve<::Tutorial::ITutorialManager>());
}

// Keeps plain addresses and owns nothing, so each service must outlive its use by this screen.
void BattleScreen::Construct(Services::Sequence::IGameplaySequence& gameplaySequence,
                             GamePlay::GameModes::Levels::ILevelsManager* levelsManager,
                             Services::Timer::ITimerService& timerService,
                             GamePlay::GameModes::Endless::IEndlessManager* endlessManager,
                             GamePlay::GameModes::GameMode& gameMode, Services::Storage::IStorageService& storageService,
                             ::Tutorial::ITutorialManager* tutorialManager) {
    _gameplaySequence = &gameplaySequence;
    _levelsManager = levelsManager;
    _timerService = &timerService;
    _endlessManager = endlessManager;
    _gameMode = &gameMode;
    _storageService = &storageService;
    _tutorialManager = tutorialManager;
}

// Must run before Awake, which subscribes only to the pause and skip buttons it finds here.
void BattleScreen::SetPieces(const Pieces& pieces) {
    _mainCanvasGroup = pieces.MainCanvasGroup;
    _pauseButton = pieces.PauseButton;
    _settingsButton = pieces.SettingsButton;
    _skipCutsceneButton = pieces.SkipCutsceneButton;
    _joystick = pieces.Joystick;
    _healthImage = pieces.HealthImage;
    _healthText = pieces.HealthText;
    _manaImage = pieces.ManaImage;
    _manaText = pieces.ManaText;
    _indicatorsPanel = pieces.IndicatorsPanel;
    _progressPanel = pieces.ProgressPanel;
    _spellsPanel = pieces.SpellsPanel;
    _hint = pieces.Hint;
}

void BattleScreen::Awake() {
    // The handles are kept so that OnDestroy removes just these listeners and leaves others on the
    // same buttons.
    if (Engine::Button* pause = _pauseButton.Get()) _pauseHandle = pause->OnClick.Subscribe([this] { Pause(); });
    if (Engine::Button* skip = _skipCutsceneButton.Get()) _skipHandle = skip->OnClick.Subscribe([this] { Skip(); });
}

void BattleScreen::OnDestroy() {
    if (Engine::Button* pause = _pauseButton.Get()) pause->OnClick.Unsubscribe(_pauseHandle);
    if (Engine::Button* skip = _skipCutsceneButton.Get()) skip->OnClick.Unsubscribe(_skipHandle);
    if (Engine::Button* settings = _settingsButton.Get()) settings->OnClick.Unsubscribe(_settingsHandle);
    // The popup listener captures this screen, so it must not stay on the popups manager after the
    // screen is gone.
    StopListeningForSettings();
    BaseScreen::OnDestroy();
}

void BattleScreen::Show() {
    BaseScreen::Show();
    // FullRefresh dereferences the character without a check, so a screen shown before
    // SetCharacterData must skip it.
    if (_characterModel) FullRefresh();
}

void BattleScreen::SetCharacterData(GamePlay::Entities::Character::CharacterModel& characterModel) {
    _characterModel = &characterModel;
    FullRefresh();
}

void BattleScreen::ClearCharacterData(const GamePlay::Entities::Character::CharacterModel& characterModel) {
    // Compares addresses: if a new character was set before the old one says goodbye, the late
    // call leaves the new one in place.
    if (_characterModel == &characterModel) _characterModel = nullptr;
}

// Needs a character. It goes through the same methods as live changes, so the bars glide to their
// values here too instead of jumping.
void BattleScreen::FullRefresh() {
    ChangeHealth(_characterModel->Health().HealthCount());
    ChangeMana(_characterModel->Mana().ManaValue());
    if (Battle::SpellsPanel* spells = _spellsPanel.Get()) spells->Initialize(_characterModel->SpellsConfig());
}

void BattleScreen::InitializeLevelUI() {
    Battle::ProgressPanel* panel = _progressPanel.Get();
    if (!panel) return;
    if (!_levelsManager) {
        Engine::Log::Error("The battle screen has no levels service; the level's progress stays unset");
        return;
    }
    // Read once, so that the stars and the title belong to the same level.
    const int level = _levelsManager->SelectedLevelForGame();
    panel->InitializeLevel(_levelsManager->CurrentLevelTimeForStar(), StoredLevelStarCount(level), level);
}

void BattleScreen::InitializeTutorialUI() {
    Battle::ProgressPanel* panel = _progressPanel.Get();
    if (!panel) return;
    // Returns before any button is touched: without the service, the pause and settings buttons
    // stay as they were.
    if (!_tutorialManager) {
        Engine::Log::Error("The battle screen has no tutorial service; the first run's progress stays unset");
        return;
    }
    panel->InitializeLevel(_tutorialManager->TutorialTimeForStar(), StoredTutorialStarCount(), 0);
    ChangeSkipButtonActivity(false);
    if (Engine::Button* pause = _pauseButton.Get()) pause->Owner().SetActive(false);
    if (Engine::Button* settings = _settingsButton.Get()) {
        // Once, however often the first run is set up on this screen.
        settings->OnClick.Unsubscribe(_settingsHandle);
        _settingsHandle = settings->OnClick.Subscribe([this] { TutorialSettings(); });
        settings->Owner().SetActive(true);
    }
}

void BattleScreen::InitializeEndlessUI() {
    Battle::ProgressPanel* panel = _progressPanel.Get();
    if (!panel) return;
    if (!_endlessManager) {
        Engine::Log::Error("The battle screen has no endless service; the record stays unset");
        return;
    }
    panel->InitializeEndless(_endlessManager->CurrentRecordScore());
    // Replaces whatever score an earlier run left on the panel.
    panel->EndlessProgress().SetScore(0);
}

int BattleScreen::StoredLevelStarCount(int level) {
    // The HUD must not stop a battle from starting: a record it cannot read, or one without the
    // level (levels are counted from 1), shows no stars earned.
    try {
        auto levels = _storageService->LoadData(StorageConstants::LEVELS_DATA_KEY, std::vector<StoredStars>{});
        // Level 3 reads index 2. Level 0 or a number past the end of the list falls through to the
        // error log and returns 0.
        if (level >= 1 && level <= static_cast<int>(levels.size())) return levels[level - 1].StarCount;
        Engine::Log::Error("The stored levels hold no level " + std::to_string(level));
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("The stored levels cannot be read for the HUD: ") + error.what());
    }
    return 0;
}

// As with the levels, a failed read is logged and counts as 0 stars, so the set-up of the first
// run continues.
int BattleScreen::StoredTutorialStarCount() {
    try {
        return _storageService->LoadData(StorageConstants::TUTORIAL_DATA_KEY, StoredStars{}).StarCount;
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("The stored tutorial cannot be read for the HUD: ") + error.what());
        return 0;
    }
}

void BattleScreen::TutorialSettings() {
    ButtonClickedSound();
    // The game stops before the popup is requested; from here on, either the missing-popup branch
    // or ResumeAfterSettings has to start it again.
    if (_gameplaySequence) _gameplaySequence->StopGame();
    if (!UIManager) return;
    Popups::IPopupsManager& popups = UIManager->PopupsManager();
    popups.ShowPopup(Popups::PopupTypes::Settings);
    // No Settings popup to close would leave the first run stopped for good: it goes on at once.
    if (!popups.GetPopup(Popups::PopupTypes::Settings)) {
        Engine::Log::Warning("No Settings popup opened: the first run goes on");
        if (_gameplaySequence) _gameplaySequence->StartGame();
        return;
    }
    // One listener however often the button is pressed before the popup goes, so that the game
    // is started once.
    if (!_popupHiddenHandle) {
        _popupHiddenHandle = popups.OnPopupHidden.Subscribe([this](Popups::PopupTypes type) { ResumeAfterSettings(type); });
    }
}

void BattleScreen::ResumeAfterSettings(Popups::PopupTypes popupType) {
    // The event reports every popup that hides, so another one closing must neither start the game
    // nor end the wait for Settings.
    if (popupType != Popups::PopupTypes::Settings) return;
    if (_gameplaySequence) _gameplaySequence->StartGame();
    StopListeningForSettings();
}

void BattleScreen::StopListeningForSettings() {
    if (_popupHiddenHandle && UIManager) UIManager->PopupsManager().OnPopupHidden.Unsubscribe(_popupHiddenHandle);
    // Emptying the handle is what lets the next press of the settings button subscribe again.
    _popupHiddenHandle = {};
}

void BattleScreen::Update() {
    // Other modes, such as endless, have no stars bar to drive, so the timer is not even looked
    // up.
    if (_gameMode && (_gameMode->Type == GameModeType::Level || _gameMode->Type == GameModeType::Tutorial)) {
        UpdateStars();
    }
}

void BattleScreen::UpdateStars() {
    if (!_timerService || !_progressPanel) return;
    // Made once: the name is longer than a string keeps without the heap, and this runs every frame.
    static const std::string timer = Services::Sequence::GameplaySequence::BATTLE_STARS_TIMER;
    const auto& timers = _timerService->Timers();
    auto found = timers.find(timer);
    // While the timer is absent or not running, the slider keeps its last position.
    if (found == timers.end() || !found->second.IsRunning) return;
    _progressPanel->LevelProgress().UpdateStarsSlider(_timerService->CalculateElapsedTime(timer));
}

void BattleScreen::UpdateLevelProgress(float progress) {
    if (Battle::ProgressPanel* panel = _progressPanel.Get()) panel->LevelProgress().UpdateLevelProgress(progress);
}

void BattleScreen::UpdateEndlessScore(float score) {
    // The cast drops the fraction, so 12.2 and 12.9 both arrive as 12 and SetScore can skip the
    // second.
    if (Battle::ProgressPanel* panel = _progressPanel.Get()) panel->EndlessProgress().SetScore(static_cast<int>(score));
}

void BattleScreen::ChangeHealth(int value) {
    if (Engine::Text* text = _healthText.Get()) text->Value = std::to_string(value);
    int maxHealth = _characterModel ? _characterModel->Health().MaxHealth() : 0;
    // With 3 of 4 lives the bar heads for 0.75. No character or a maximum of 0 gives an empty bar
    // rather than a division by zero.
    TweenFill(_healthMotion, _healthImage.Get(), maxHealth > 0 ? static_cast<float>(value) / static_cast<float>(maxHealth) : 0.0f);
}

void BattleScreen::ChangeMana(float value) {
    int whole = static_cast<int>(value);
    if (Engine::Text* text = _manaText.Get()) text->Value = std::to_string(whole);
    float maxMana = _characterModel ? _characterModel->Mana().MaxMana() : 0.0f;
    // Uses the truncated mana so that bar and number agree: 7.9 of 10 shows 7 and fills to 0.7.
    TweenFill(_manaMotion, _manaImage.Get(), maxMana > 0 ? static_cast<float>(whole) / maxMana : 0.0f);
}

// Only restarts the record; the image itself is changed in Advance. Several calls in one frame
// leave just the last target.
void BattleScreen::TweenFill(BarMotion& motion, Engine::Image* image, float end) {
    if (!image) return;
    if (motion.Image.Get() != image) motion.Image = Engine::ObjectRef<Engine::Image>(image);
    motion.To = end;
    motion.Elapsed = 0;
    motion.StartFrame = Engine::Time::FrameCount();
    // Makes Advance read the starting fill anew, so a bar caught halfway continues from there and
    // takes the full duration again.
    motion.Started = false;
    motion.Running = true;
}

void BattleScreen::Advance(BarMotion& motion) {
    if (!motion.Running) return;
    Engine::Image* image = motion.Image.Get();
    if (!image) {
        // The image is gone, so the motion ends instead of being tried every frame.
        motion.Running = false;
        return;
    }
    // A change moves the bar from the next frame on, from where the bar stands then.
    if (motion.StartFrame == Engine::Time::FrameCount()) return;
    const float delta = Engine::Time::UnscaledDeltaTime();
    // A frame without elapsed time changes nothing and does not yet fix the starting fill; written
    // this way, the test also stops NaN.
    if (!(delta > 0)) return;
    if (!motion.Started) {
        motion.Started = true;
        motion.From = image->FillAmount;
    }
    motion.Elapsed += delta;
    // Going from 1.0 to 0.5, a first step of 0.1 s gives t = 0.2 and a fill of 0.9. The cap keeps
    // a long last frame from overshooting the target.
    const float t = std::min(motion.Elapsed / BAR_TWEEN_SECONDS, 1.0f);
    image->FillAmount = motion.From + (motion.To - motion.From) * t;
    if (t >= 1.0f) motion.Running = false;
}

void BattleScreen::LateUpdate() {
    Advance(_healthMotion);
    Advance(_manaMotion);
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

// Shares the joystick with ChangeInteractability, and the later call wins: enabling interaction
// while the panels are off brings back the joystick alone.
void BattleScreen::ChangeGamePanelsActivity(bool isActive) {
    SetActive(_joystick, isActive);
    if (Battle::SpellsPanel* spells = _spellsPanel.Get()) spells->Owner().SetActive(isActive);
    if (Battle::ProgressPanel* progress = _progressPanel.Get()) progress->Owner().SetActive(isActive);
    SetActive(_indicatorsPanel, isActive);
}

void BattleScreen::ChangeInteractability(bool isInteractable) {
    // The group stops input but leaves its controls visible, whereas the joystick's whole object
    // is switched off.
    if (Engine::CanvasGroup* group = _mainCanvasGroup.Get()) group->Interactable = isInteractable;
    SetActive(_joystick, isInteractable);
}

void BattleScreen::Pause() {
    ButtonClickedSound();
    if (UIManager) UIManager->PopupsManager().ShowPopup(Popups::PopupTypes::Pause);
    if (_gameplaySequence) _gameplaySequence->StopGame();
    // Raised last, so listeners find the popup already requested and the game told to stop.
    // Nothing here resumes the game afterwards, unlike the settings path.
    OnPauseClicked.Invoke();
}

void BattleScreen::Skip() {
    ButtonClickedSound();
    OnSkipCutscene.Invoke();
    // After the listeners, so the button ends up hidden even if one of them switched it on.
    ChangeSkipButtonActivity(false);
}

// A piece the template left unset, or one already destroyed, is skipped.
void BattleScreen::SetActive(const Engine::ObjectRef<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* live = object.Get()) live->SetActive(active);
}

} // namespace UI::Screens::Battle

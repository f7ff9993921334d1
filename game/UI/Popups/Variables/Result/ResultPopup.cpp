/*
 * Turns a battle's outcome into a header, a picture and a set of exit buttons, then carries out
 * the exit the player taps. Inject has to run before Awake, which subscribes the buttons and
 * decides once whether a next level exists. Show hands the levels service to the reward block, so
 * it has to precede DrawRewards. Draw lets the tutorial claim the layout before the ordinary win
 * or loss form is used. The handlers that change scene request their load first and finish through
 * CloseTrigger.
 */
#include "UI/Popups/Variables/Result/ResultPopup.h"

#include "GamePlay/GameModes/GameMode.h"
#include "GamePlay/GameModes/Levels/ILevelsManager.h"
#include "GamePlay/Rewards/RewardResult.h"
#include "Services/Scenes/ISceneLoader.h"
#include "Services/Sequence/IGameplaySequence.h"
#include "Tutorial/ITutorialManager.h"
#include "UI/Managers/IUIManager.h"
#include "UI/Popups/IPopupsManager.h"
#include "UI/Screens/IScreensManager.h"

#include "engine/Container/Container.h"
#include "engine/Scene/GameObject.h"

namespace UI::Popups::Variables::Result {

using Services::Scenes::SceneType;
using ::Tutorial::TutorialStateType;
using UI::Screens::ScreenTypes;

void ResultPopup::Inject(Engine::Container& container) {
    BasePopup::Inject(container);
    // The levels, tutorial and game mode come from TryResolve and may be null, so they are tested
    // before use; MainMenu, Restart and NextLevel use the scene loader without a test.
    Construct(container.Resolve<Services::Scenes::ISceneLoader>(),
              container.TryResolve<GamePlay::GameModes::Levels::ILevelsManager>(),
              container.Resolve<Services::Sequence::IGameplaySequence>(),
              container.TryResolve<::Tutorial::ITutorialManager>(), container.TryResolve<GamePlay::GameModes::GameMode>());
}

void ResultPopup::Construct(Services::Scenes::ISceneLoader& sceneLoader,
                            GamePlay::GameModes::Levels::ILevelsManager* levelsManager,
                            Services::Sequence::IGameplaySequence& gameplaySequence,
                            ::Tutorial::ITutorialManager* tutorialManager, GamePlay::GameModes::GameMode* gameMode) {
    _sceneLoader = &sceneLoader;
    _levelsManager = levelsManager;
    _gameplaySequence = &gameplaySequence;
    _tutorialManager = tutorialManager;
    _gameMode = gameMode;
}

// Has to run before Awake, which subscribes through these references. A piece left null is skipped
// wherever it is used.
void ResultPopup::SetPieces(const Pieces& pieces) {
    _headerImage = pieces.HeaderImage;
    _winSprite = pieces.WinSprite;
    _loseSprite = pieces.LoseSprite;
    _mainMenuButton = pieces.MainMenuButton;
    _settingsButton = pieces.SettingsButton;
    _restartButton = pieces.RestartButton;
    _nextLevelButton = pieces.NextLevelButton;
    _rewardInfo = pieces.RewardInfo;
    _headerLocalizeText = pieces.HeaderLocalizeText;
}

void ResultPopup::Awake() {
    if (Engine::Button* button = _mainMenuButton.Get()) _mainMenuHandle = button->OnClick.Subscribe([this] { MainMenu(); });
    if (Engine::Button* button = _settingsButton.Get()) _settingsHandle = button->OnClick.Subscribe([this] { Settings(); });
    if (Engine::Button* button = _restartButton.Get()) _restartHandle = button->OnClick.Subscribe([this] { Restart(); });
    if (Engine::Button* button = _nextLevelButton.Get()) {
        // Decided once, from the level selected at this moment. Without a next level the button
        // can still appear after a win, but it is not interactable and has no handler.
        if (HasNextLevel()) {
            _nextLevelHandle = button->OnClick.Subscribe([this] { NextLevel(); });
        } else {
            button->Interactable = false;
        }
    }
}

void ResultPopup::OnDestroy() {
    if (Engine::Button* button = _mainMenuButton.Get()) button->OnClick.Unsubscribe(_mainMenuHandle);
    if (Engine::Button* button = _settingsButton.Get()) button->OnClick.Unsubscribe(_settingsHandle);
    if (Engine::Button* button = _restartButton.Get()) button->OnClick.Unsubscribe(_restartHandle);
    // If Awake found no next level, this handle was never assigned and still has its default
    // value.
    if (Engine::Button* button = _nextLevelButton.Get()) button->OnClick.Unsubscribe(_nextLevelHandle);
    BasePopup::OnDestroy();
}

bool ResultPopup::HasNextLevel() const {
    // The selected level is compared as a number counted from one: with 10 levels, level 9 has a
    // next one and level 10 has none. Without the levels service the answer is false.
    return _levelsManager && _levelsManager->SelectedLevelForGame() < _levelsManager->LevelsCount();
}

void ResultPopup::Show() {
    BasePopup::Show();
    if (Result::RewardInfo* info = _rewardInfo.Get()) info->Init(_levelsManager);
}

void ResultPopup::CloseTrigger() {
    // A call made while the popup is already closing stops here, so it does not ask the sequence
    // for another start.
    if (IsClosing()) return;
    BasePopup::CloseTrigger();
    if (_gameplaySequence) _gameplaySequence->StartGame();
}

void ResultPopup::Draw(bool isLevelComplete) {
    ShowButtons(false, false, false, false);
    // The tutorial goes first. When one of its forms applies, the header text and buttons are
    // already set, and the header image keeps the sprite it had.
    if (DrawTutorial(isLevelComplete)) return;
    if (isLevelComplete) {
        SetHeader(VICTORY_ENTRY);
        if (Engine::Image* image = _headerImage.Get()) image->SpriteName = _winSprite;
        // A win offers the next level and hides the settings; a loss does the reverse.
        ShowButtons(true, false, true, true);
    } else {
        SetHeader(DEFEAT_ENTRY);
        if (Engine::Image* image = _headerImage.Get()) image->SpriteName = _loseSprite;
        ShowButtons(true, true, true, false);
    }
}

bool ResultPopup::DrawTutorial(bool isLevelComplete) {
    if (!_tutorialManager) return false;
    const TutorialStateType state = _tutorialManager->CurrentState();
    // Tested before the outcome is looked at, so a first run ends with the congratulation even
    // when it was lost, and the main menu is the one way out.
    if (_gameMode && _tutorialManager->PlaysFirstRun(_gameMode->Type)) {
        ShowButtons(true, false, false, false);
        SetHeader(CONGRATULATION_ENTRY);
        return true;
    }
    // Covers the win that reaches the first special spell. If that spell unlocks at level 5,
    // winning level 5 in this state moves the tutorial on and leaves just the main menu button;
    // winning level 4 or losing level 5 falls through to the ordinary form.
    if (isLevelComplete && _levelsManager && state == TutorialStateType::WaitNeededLevel &&
        _tutorialManager->GetFirstUnlockedSpecialSpellLevel() == _levelsManager->SelectedLevelForGame()) {
        _tutorialManager->ChangeState(TutorialStateType::UnlockedSpecialSpell);
        ShowButtons(true, false, false, false);
        SetHeader(VICTORY_ENTRY);
        return true;
    }
    return false;
}

void ResultPopup::DrawRewards(const GamePlay::Rewards::RewardResult& rewardResult,
                              GamePlay::GameModes::GameModeType gameModeType) {
    if (Result::RewardInfo* info = _rewardInfo.Get()) info->DrawRewards(rewardResult, gameModeType);
}

void ResultPopup::DrawScore(int record, int current) {
    if (Result::RewardInfo* info = _rewardInfo.Get()) info->DrawScore(record, current);
}

void ResultPopup::SetHeader(const char* entry) {
    if (Engine::LocalizedText* header = _headerLocalizeText.Get()) header->SetEntry(TABLE, entry);
}

void ResultPopup::ShowButtons(bool mainMenu, bool settings, bool restart, bool nextLevel) {
    auto show = [](const Engine::ObjectRef<Engine::Button>& button, bool active) {
        // Switches the button's whole object on or off. This is separate from Interactable, which
        // Awake may have cleared on the next level button.
        if (Engine::Button* live = button.Get()) live->Owner().SetActive(active);
    };
    show(_mainMenuButton, mainMenu);
    show(_settingsButton, settings);
    show(_restartButton, restart);
    show(_nextLevelButton, nextLevel);
}

// Each way out acts once: a second tap while the popup closes would load the scene again.
void ResultPopup::MainMenu() {
    if (IsClosing()) return;
    CloseButtonClickedSound();
    _sceneLoader->LoadScene(SceneType::MainMenu, ScreenTypes::MainMenu, true);
    CloseTrigger();
}

void ResultPopup::Restart() {
    if (IsClosing()) return;
    ButtonClickedSound();
    // The level selection is not touched here, unlike in NextLevel, so it stays on the level just
    // played.
    _sceneLoader->LoadScene(SceneType::GamePlay, ScreenTypes::Battle, true);
    _gameplaySequence->StartGame();
    CloseTrigger();
}

void ResultPopup::NextLevel() {
    if (IsClosing() || !_levelsManager) return;
    ButtonClickedSound();
    // The selection moves before the load is requested: after level 3, level 4 is selected. The
    // upper bound is not tested again, because Awake subscribes this handler only when a next
    // level exists.
    _levelsManager->SelectLevel(_levelsManager->SelectedLevelForGame() + 1);
    // A fresh Battle screen stands before the load, so the next battle wires itself to it.
    if (UIManager) UIManager->ScreensManager().ShowScreen(ScreenTypes::Battle, false);
    _sceneLoader->LoadScene(SceneType::GamePlay, ScreenTypes::Intro, true);
    CloseTrigger();
}

void ResultPopup::Settings() {
    if (IsClosing()) return;
    ButtonClickedSound();
    // Settings open over the result: no scene is loaded and CloseTrigger is not called, so the
    // other buttons still work afterwards.
    if (UIManager) UIManager->PopupsManager().ShowPopup(PopupTypes::Settings);
}

} // namespace UI::Popups::Variables::Result

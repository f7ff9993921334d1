/*
 * Routes the menu's buttons to screens and popups through the UI manager and handles the
 * tutorial's locking. SetButtons must run before Awake, because listeners are attached only to the
 * buttons known then. The locking works through canvas groups: the main group is switched off
 * while one area is exempted from it.
 */
#include "UI/Screens/MainMenu/MainMenuScreen.h"

#include "UI/Managers/IUIManager.h"
#include "UI/Popups/IPopupsManager.h"
#include "UI/Screens/IScreensManager.h"

namespace UI::Screens::MainMenu {

void MainMenuScreen::SetButtons(const Buttons& buttons) {
    _gameModesButton = buttons.GameModes;
    _characterConfigurationButton = buttons.CharacterConfiguration;
    _shopButton = buttons.Shop;
    _bestiaryButton = buttons.Bestiary;
    _accountButton = buttons.Account;
    _leaderboardButton = buttons.Leaderboard;
    _settingsButton = buttons.Settings;
}

void MainMenuScreen::SetCanvasGroups(Engine::CanvasGroup* main, Engine::CanvasGroup* play,
                                     Engine::CanvasGroup* configuration) {
    _mainCanvasGroup = main;
    _playCanvasGroup = play;
    _configurationCanvasGroup = configuration;
}

void MainMenuScreen::Awake() {
    AddButtonListener(_gameModesButton.Get(), [this] {
        ShowScreen(ScreenTypes::GameModes);
        // Raised after the switch, so a listener finds the new screen already requested.
        OnGameModesButtonClicked.Invoke();
    });
    AddButtonListener(_characterConfigurationButton.Get(), [this] {
        ShowScreen(ScreenTypes::Configuration);
        OnConfigurationButtonClicked.Invoke();
    });
    AddButtonListener(_shopButton.Get(), [this] { ShowScreen(ScreenTypes::Shop); });
    AddButtonListener(_bestiaryButton.Get(), [this] { ShowScreen(ScreenTypes::Bestiary); });
    AddButtonListener(_accountButton.Get(), [this] { ShowPopup(Popups::PopupTypes::Account); });
    AddButtonListener(_leaderboardButton.Get(), [this] { ShowScreen(ScreenTypes::Leaderboard); });
    AddButtonListener(_settingsButton.Get(), [this] { ShowPopup(Popups::PopupTypes::Settings); });
}

void MainMenuScreen::AddButtonListener(Engine::Button* button, std::function<void()> onClickAction) {
    // A button the template lacks is null and simply gets no listener.
    if (button) button->OnClick.Subscribe(std::move(onClickAction));
}

void MainMenuScreen::ShowScreen(ScreenTypes screenType) {
    // The switch comes first: a stacked menu is hidden and waits for the back buttons.
    if (UIManager) UIManager->ScreensManager().ShowScreen(screenType, false);
    // The click sounds even when no UIManager is set and no screen changes.
    ButtonClickedSound();
}

void MainMenuScreen::ShowPopup(Popups::PopupTypes popupType) {
    if (UIManager) UIManager->PopupsManager().ShowPopup(popupType);
    ButtonClickedSound();
}

void MainMenuScreen::TutorialPlayState(bool toggle) { SetTutorialState(toggle, _playCanvasGroup.Get()); }

void MainMenuScreen::TutorialConfigurationState(bool toggle) {
    SetTutorialState(toggle, _configurationCanvasGroup.Get());
}

// For the play area with toggle true, main stops being interactable, play ignores its parent
// groups and configuration does not. With toggle false, main works again and both areas follow it,
// whichever area was passed.
void MainMenuScreen::SetTutorialState(bool toggle, Engine::CanvasGroup* kept) {
    if (Engine::CanvasGroup* main = _mainCanvasGroup.Get()) main->Interactable = !toggle;
    // Only the kept area ignores the locked menu; the other area follows it again.
    for (Engine::CanvasGroup* area : {_playCanvasGroup.Get(), _configurationCanvasGroup.Get()}) {
        // Both flags are rewritten on each call, so moving from one tutorial step to the next
        // leaves no earlier exemption behind.
        if (area) area->IgnoreParentGroups = toggle && area == kept;
    }
}

} // namespace UI::Screens::MainMenu

#pragma once
#include "UI/Popups/PopupTypes.h"
#include "UI/Screens/Base/BaseScreen.h"
#include "UI/Screens/ScreenTypes.h"

#include "engine/Core/Event.h"
#include "engine/Core/Object.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"

#include <functional>

namespace UI::Screens::MainMenu {

// The hub of the menu scene: buttons to the other screens and to the account and settings
// popups, and the two switches with which the menu tutorial leaves only the play area or only
// the configuration area usable.
class MainMenuScreen : public BaseScreen {
public:
    /// The menu's buttons; a template leaves out the ones it has not.
    struct Buttons {
        Engine::Button* GameModes = nullptr;
        Engine::Button* CharacterConfiguration = nullptr;
        Engine::Button* Shop = nullptr;
        Engine::Button* Bestiary = nullptr;
        Engine::Button* Account = nullptr;
        Engine::Button* Leaderboard = nullptr;
        Engine::Button* Settings = nullptr;
    };

    /// Raised after the play button has shown the game modes screen.
    Engine::Event<> OnGameModesButtonClicked;
    /// Raised after the configuration button has shown the configuration screen.
    Engine::Event<> OnConfigurationButtonClicked;

    /// With `toggle`, only the play area can be used; without it, everything again.
    void TutorialPlayState(bool toggle);
    /// With `toggle`, only the configuration area can be used; without it, everything again.
    void TutorialConfigurationState(bool toggle);

    void SetButtons(const Buttons& buttons);
    /// The whole menu, the play button's area and the configuration button's area.
    void SetCanvasGroups(Engine::CanvasGroup* main, Engine::CanvasGroup* play, Engine::CanvasGroup* configuration);

protected:
    // Binds the buttons, once, when the screen first becomes active.
    void Awake() override;

private:
    static void AddButtonListener(Engine::Button* button, std::function<void()> onClickAction);
    void ShowScreen(ScreenTypes screenType);
    void ShowPopup(Popups::PopupTypes popupType);
    void SetTutorialState(bool toggle, Engine::CanvasGroup* kept);

    Engine::ObjectRef<Engine::CanvasGroup> _mainCanvasGroup;
    Engine::ObjectRef<Engine::CanvasGroup> _playCanvasGroup;
    Engine::ObjectRef<Engine::CanvasGroup> _configurationCanvasGroup;
    Engine::ObjectRef<Engine::Button> _gameModesButton;
    Engine::ObjectRef<Engine::Button> _characterConfigurationButton;
    Engine::ObjectRef<Engine::Button> _shopButton;
    Engine::ObjectRef<Engine::Button> _bestiaryButton;
    Engine::ObjectRef<Engine::Button> _accountButton;
    Engine::ObjectRef<Engine::Button> _leaderboardButton;
    Engine::ObjectRef<Engine::Button> _settingsButton;
};

} // namespace UI::Screens::MainMenu

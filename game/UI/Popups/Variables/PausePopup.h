#pragma once
#include "UI/Popups/BasePopup.h"

#include "engine/Core/Event.h"
#include "engine/Core/Object.h"

namespace Engine {
class Button;
}
namespace Services::Scenes {
class ISceneLoader;
}
namespace Services::Sequence {
class IGameplaySequence;
}
namespace UI::Widgets {
class BaseToggle;
}

namespace UI::Popups::Variables {

// The battle's pause: continue, restart, settings, back to the main menu, and quick music and
// sound switches. It opens over a stopped game; every way out of it starts the game again.
// While it is open, every change of the music or sound volume (also from the settings popup
// on top) is saved at once.
class PausePopup : public BasePopup {
public:
    struct Buttons {
        Engine::Button* Continue = nullptr;
        Engine::Button* Restart = nullptr;
        Engine::Button* Settings = nullptr;
        Engine::Button* MainMenu = nullptr;
    };

    /// Raised by the main-menu button, before the switch to the menu.
    Engine::Event<> OnMainMenu;

    void Inject(Engine::Container& container) override;
    void Construct(Services::Scenes::ISceneLoader& sceneLoader, Services::Sequence::IGameplaySequence& gameplaySequence,
                   Audio::IAudioManager& audioManager);

    /// Starts the game again, then closes (once; a close already running ignores this).
    void CloseTrigger() override;

    void SetButtons(const Buttons& buttons);
    void SetToggles(Widgets::BaseToggle* musicToggle, Widgets::BaseToggle* soundToggle);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Continue();
    void Restart();
    void OpenSettings();
    void MainMenu();
    void MusicVolumeChanged(float volume);
    void SoundVolumeChanged(float volume);
    static void ShowWithoutNotify(Widgets::BaseToggle* toggle, bool isOn);

    Engine::ObjectRef<Engine::Button> _continue;
    Engine::ObjectRef<Engine::Button> _restart;
    Engine::ObjectRef<Engine::Button> _settings;
    Engine::ObjectRef<Engine::Button> _mainMenu;
    Engine::ObjectRef<Widgets::BaseToggle> _musicToggle;
    Engine::ObjectRef<Widgets::BaseToggle> _soundToggle;
    Services::Scenes::ISceneLoader* _sceneLoader = nullptr;
    Services::Sequence::IGameplaySequence* _gameplaySequence = nullptr;
    Audio::IAudioManager* _audioManager = nullptr;
    Engine::EventHandle _musicVolumeChanged;
    Engine::EventHandle _soundVolumeChanged;
};

} // namespace UI::Popups::Variables

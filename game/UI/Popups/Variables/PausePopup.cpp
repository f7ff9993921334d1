/*
 * Wires the pause buttons and the music and sound switches to the services that act on them.
 * Continue, restart and main menu all end in CloseTrigger, which starts the game before the popup
 * closes; opening the settings leaves the pause in place. Volume runs both ways: a switch tells
 * the audio manager, and the manager's volume events come back to redraw the switch and save.
 * Services, buttons and toggles must be set before Awake, since the wiring is done there.
 */
#include "UI/Popups/Variables/PausePopup.h"

#include "Audio/Data/AudioMixerGroups.h"
#include "Audio/IAudioManager.h"
#include "Services/Scenes/ISceneLoader.h"
#include "Services/Sequence/IGameplaySequence.h"
#include "UI/Managers/IUIManager.h"
#include "UI/Popups/IPopupsManager.h"
#include "UI/Screens/IScreensManager.h"
#include "UI/Widgets/BaseToggle.h"

#include "engine/Container/Container.h"
#include "engine/UI/Button.h"
#include "engine/UI/Toggle.h"

namespace UI::Popups::Variables {

using Services::Scenes::SceneType;

void PausePopup::Inject(Engine::Container& container) {
    BasePopup::Inject(container);
    Construct(container.Resolve<Services::Scenes::ISceneLoader>(),
              container.Resolve<Services::Sequence::IGameplaySequence>(), container.Resolve<Audio::IAudioManager>());
}

void PausePopup::Construct(Services::Scenes::ISceneLoader& sceneLoader,
                           Services::Sequence::IGameplaySequence& gameplaySequence, Audio::IAudioManager& audioManager) {
    _sceneLoader = &sceneLoader;
    _gameplaySequence = &gameplaySequence;
    _audioManager = &audioManager;
}

void PausePopup::SetButtons(const Buttons& buttons) {
    _continue = buttons.Continue;
    _restart = buttons.Restart;
    _settings = buttons.Settings;
    _mainMenu = buttons.MainMenu;
}

void PausePopup::SetToggles(Widgets::BaseToggle* musicToggle, Widgets::BaseToggle* soundToggle) {
    _musicToggle = musicToggle;
    _soundToggle = soundToggle;
}

void PausePopup::Awake() {
    if (Engine::Button* button = _continue.Get()) button->OnClick.Subscribe([this] { Continue(); });
    if (Engine::Button* button = _restart.Get()) button->OnClick.Subscribe([this] { Restart(); });
    if (Engine::Button* button = _settings.Get()) button->OnClick.Subscribe([this] { OpenSettings(); });
    if (Engine::Button* button = _mainMenu.Get()) button->OnClick.Subscribe([this] { MainMenu(); });
    // The volume handlers are subscribed below this check, which is why they can use the audio
    // manager without testing it.
    if (!_audioManager) return;

    // Each switch first shows the volume as it is, then listens to the player.
    if (Widgets::BaseToggle* music = _musicToggle.Get()) {
        music->OnValueChanged(_audioManager->GetVolume(Audio::AudioMixerGroups::Music) > 0);
        if (Engine::Toggle* control = music->Toggle()) {
            // Subscribed after the starting state is shown, so showing it does not reach the audio
            // manager or play a click.
            control->OnValueChanged.Subscribe([this](bool isOn) { _audioManager->MusicSwitcher(isOn); });
            control->OnValueChanged.Subscribe([this](bool) { ButtonClickedSound(); });
        }
    }
    if (Widgets::BaseToggle* sound = _soundToggle.Get()) {
        sound->OnValueChanged(_audioManager->GetVolume(Audio::AudioMixerGroups::Sounds) > 0);
        if (Engine::Toggle* control = sound->Toggle()) {
            control->OnValueChanged.Subscribe([this](bool isOn) { _audioManager->SoundSwitcher(isOn); });
            control->OnValueChanged.Subscribe([this](bool) { ButtonClickedSound(); });
        }
    }
    _musicVolumeChanged = _audioManager->OnMusicVolumeChanged().Subscribe([this](float v) { MusicVolumeChanged(v); });
    _soundVolumeChanged = _audioManager->OnSoundVolumeChanged().Subscribe([this](float v) { SoundVolumeChanged(v); });
}

// The volume events belong to the audio manager, and their handlers point at this popup. Left
// subscribed, they would call a destroyed object on the next volume change.
void PausePopup::OnDestroy() {
    for (const auto& button : {_continue, _restart, _settings, _mainMenu}) {
        if (Engine::Button* live = button.Get()) live->OnClick.Clear();
    }
    if (_audioManager) {
        _audioManager->OnMusicVolumeChanged().Unsubscribe(_musicVolumeChanged);
        _audioManager->OnSoundVolumeChanged().Unsubscribe(_soundVolumeChanged);
    }
    BasePopup::OnDestroy();
}

// The closing check comes first, so pressing again during the closing animation does not start the
// game a second time.
void PausePopup::CloseTrigger() {
    if (IsClosing()) return;
    if (_gameplaySequence) _gameplaySequence->StartGame();
    BasePopup::CloseTrigger();
}

void PausePopup::Continue() {
    ButtonClickedSound();
    CloseTrigger();
}

// Asks for the battle scene again before the game is started and the popup closed. CloseTrigger
// calls StartGame too, so one press normally runs it twice.
void PausePopup::Restart() {
    ButtonClickedSound();
    if (_sceneLoader) _sceneLoader->LoadScene(SceneType::GamePlay, Screens::ScreenTypes::Battle, true);
    if (_gameplaySequence) _gameplaySequence->StartGame();
    CloseTrigger();
}

// No CloseTrigger here: this popup stays open beneath the settings and the game is not started.
void PausePopup::OpenSettings() {
    ButtonClickedSound();
    if (UIManager) UIManager->PopupsManager().ShowPopup(PopupTypes::Settings);
}

// Listeners hear of the choice first, while no scene load has been asked for yet. The menu screen
// is requested after the load, and the popup closes last.
void PausePopup::MainMenu() {
    CloseButtonClickedSound();
    OnMainMenu.Invoke();
    if (_sceneLoader) _sceneLoader->LoadScene(SceneType::MainMenu, Screens::ScreenTypes::MainMenu, true);
    if (_gameplaySequence) _gameplaySequence->StartGame();
    if (UIManager) UIManager->ScreensManager().ShowScreen(Screens::ScreenTypes::MainMenu, false);
    CloseTrigger();
}

// Any volume above 0 counts as on: 0.3 shows the switch on, 0 shows it off. The save happens once
// for each event, whatever caused the change.
void PausePopup::MusicVolumeChanged(float volume) {
    ShowWithoutNotify(_musicToggle.Get(), volume > 0);
    _audioManager->SaveAudioSettings();
}

// The same rule as for music, applied to the sound switch.
void PausePopup::SoundVolumeChanged(float volume) {
    ShowWithoutNotify(_soundToggle.Get(), volume > 0);
    _audioManager->SaveAudioSettings();
}

// Sets the control silently, because a normal change would run the handlers from Awake, calling
// the audio manager again and playing a click the player did not make. The look is updated
// separately for the same reason, as no event announces the new state.
void PausePopup::ShowWithoutNotify(Widgets::BaseToggle* toggle, bool isOn) {
    if (!toggle) return;
    toggle->UpdateVisualState(isOn);
    if (Engine::Toggle* control = toggle->Toggle()) control->SetIsOnWithoutNotify(isOn);
}

} // namespace UI::Popups::Variables

/*
 * Gives windows their shared plumbing: Inject resolves the UI root and the sound service from the
 * container and Construct keeps them as plain pointers, while both click methods go through
 * PlayUiSound to the UI sound group. The canvas and the fitter are optional, and a call that needs
 * a missing one does nothing.
 */
#include "UI/BaseWindow.h"

#include "Audio/IAudioManager.h"
#include "UI/Managers/IUIManager.h"
#include "UI/Managers/SafeAreaFitter.h"

#include "engine/Container/Container.h"
#include "engine/UI/Canvas.h"

namespace UI {

namespace {
constexpr const char* BUTTON_SOUND = "Button";
constexpr const char* CLOSE_BUTTON_SOUND = "CloseButton";
} // namespace

void BaseWindow::Inject(Engine::Container& container) {
    Construct(container.Resolve<Managers::IUIManager>(), container.Resolve<Audio::IAudioManager>());
}

void BaseWindow::Construct(Managers::IUIManager& uiManager, Audio::IAudioManager& audioManager) {
    UIManager = &uiManager;
    AudioManager = &audioManager;
}

void BaseWindow::ButtonClickedSound() { PlayUiSound(BUTTON_SOUND); }

void BaseWindow::CloseButtonClickedSound() { PlayUiSound(CLOSE_BUTTON_SOUND); }

void BaseWindow::PlayUiSound(const char* name) {
    // Null until Construct has run; a click before that is silent.
    if (AudioManager) AudioManager->Play(Audio::AudioGroupType::UiSounds, name);
}

void BaseWindow::SetCanvasEnabled(bool enabled) {
    if (Engine::Canvas* canvas = _canvas.Get()) canvas->SetEnabled(enabled);
}

void BaseWindow::FitSafeArea() {
    if (Managers::SafeAreaFitter* fitter = _safeAreaFitter.Get()) fitter->FitToSafeArea();
}

} // namespace UI

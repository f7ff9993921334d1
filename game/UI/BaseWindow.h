#pragma once
#include "UI/Managers/SafeAreaFitter.h"

#include "engine/Scene/Component.h"
#include "engine/Core/Object.h"
#include "engine/UI/Canvas.h"

namespace Audio {
class IAudioManager;
}

namespace UI {

namespace Managers {
class IUIManager;
}

// Base of every screen, subscreen and popup. A window shows and hides by switching its own
// canvas, so its objects (and their per-frame work) stay alive while it is hidden.
class BaseWindow : public Engine::Component {
public:
    // Every window made through the container gets the UI root and the sound service; a window
    // with services of its own calls this first from its `Inject`.
    void Inject(Engine::Container& container) override;
    void Construct(Managers::IUIManager& uiManager, Audio::IAudioManager& audioManager);

    void ButtonClickedSound();
    void CloseButtonClickedSound();

    void SetCanvas(Engine::Canvas* canvas) { _canvas = canvas; }
    void SetSafeAreaFitter(Managers::SafeAreaFitter* safeAreaFitter) { _safeAreaFitter = safeAreaFitter; }
    Engine::Canvas* Canvas() const { return _canvas.Get(); }

    Managers::IUIManager* UIManager = nullptr;
    Audio::IAudioManager* AudioManager = nullptr;

protected:
    void SetCanvasEnabled(bool enabled);
    // Fits the window to the device's safe area when it has a fitter.
    void FitSafeArea();

private:
    void PlayUiSound(const char* name);

    Engine::ObjectRef<Engine::Canvas> _canvas;
    Engine::ObjectRef<Managers::SafeAreaFitter> _safeAreaFitter;
};

} // namespace UI

#pragma once
#include "Services/Scenes/ISceneLoader.h"

#include "engine/Routines/Routine.h"
#include "engine/Core/Object.h"

namespace Audio {
class IAudioManager;
}
namespace Services::Coroutines {
class ICoroutineServices;
}
namespace UI::Managers {
class IUIManager;
}
namespace UI::Popups::Variables {
class LoadingPopup;
}

namespace Services::Scenes {

// Loads the next scene asynchronously in place of the current one, on the project-wide runner
// so that the load outlives the scene it replaces. The shown progress grows by at most one
// frame's scaled time per frame, so every switch takes at least 0.9 s of game time and stands
// still while the game is stopped.
class SceneLoader : public ISceneLoader {
public:
    static constexpr float ACTIVATION_PROGRESS = 0.9f;

    SceneLoader(Audio::IAudioManager& audioManager, UI::Managers::IUIManager& uiManager,
                Coroutines::ICoroutineServices& coroutineServices);
    ~SceneLoader() override;

    Scenes::SceneType SceneType() const override { return _sceneType; }
    void LoadScene(Scenes::SceneType sceneType, UI::Screens::ScreenTypes nextScreen, bool isLoading) override;
    // Stops a running load.
    void Dispose();

private:
    Engine::Routine LoadRoutine(Scenes::SceneType sceneType, UI::Screens::ScreenTypes nextScreen);
    void UpdatePopup(float progress);

    Scenes::SceneType _sceneType = Scenes::SceneType::MainMenu;
    Audio::IAudioManager& _audioManager;
    UI::Managers::IUIManager& _uiManager;
    Coroutines::ICoroutineServices& _coroutineServices;
    Engine::ObjectRef<UI::Popups::Variables::LoadingPopup> _loadingPopup;
    Engine::RoutineHandle _loadRoutine;
};

} // namespace Services::Scenes

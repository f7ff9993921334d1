/*
 * Switches scenes through a routine that starts an asynchronous load and moves a displayed
 * progress along frame by frame. LoadScene prepares the optional popup before starting the
 * routine, because the routine reports to it, and then picks the music by target scene. The
 * routine holds activation back until the displayed progress reaches the threshold, then shows the
 * next screen and lets the new scene in.
 */
#include "Services/Scenes/SceneLoader.h"

#include "Audio/IAudioManager.h"
#include "Services/Coroutines/ICoroutineServices.h"
#include "UI/Managers/IUIManager.h"
#include "UI/Popups/Variables/LoadingPopup.h"

#include "engine/Scene/World.h"
#include "engine/Core/Log.h"
#include "engine/Core/Time.h"

#include <algorithm>
#include <cmath>

namespace Services::Scenes {

using UI::Popups::PopupTypes;
using UI::Screens::ScreenTypes;

SceneLoader::SceneLoader(Audio::IAudioManager& audioManager, UI::Managers::IUIManager& uiManager,
                         Coroutines::ICoroutineServices& coroutineServices)
    : _audioManager(audioManager), _uiManager(uiManager), _coroutineServices(coroutineServices) {}

SceneLoader::~SceneLoader() = default;

void SceneLoader::LoadScene(Scenes::SceneType sceneType, ScreenTypes nextScreen, bool isLoading) {
    // A popup from an earlier switch that is still open is not this switch's to drive.
    _loadingPopup.Reset();
    if (isLoading) {
        auto& popups = _uiManager.PopupsManager();
        popups.ShowPopup(PopupTypes::Loading);
        // The cast also covers a null popup; the load then runs the same way with no progress
        // shown.
        if (auto* loading = dynamic_cast<UI::Popups::Variables::LoadingPopup*>(popups.GetPopup(PopupTypes::Loading))) {
            loading->UpdateProgress(0);
            _loadingPopup = loading;
        }
    }
    _loadRoutine = _coroutineServices.StartRoutine(LoadRoutine(sceneType, nextScreen));
    _sceneType = sceneType;
    _audioManager.Play(Audio::AudioGroupType::Music, sceneType == SceneType::GamePlay ? "GamePlay1" : "Menu1");
    Engine::Log::InfoFormat("{0} scene loaded", SceneTypeName(sceneType));
}

void SceneLoader::Dispose() { _coroutineServices.StopRoutine(_loadRoutine); }

void SceneLoader::UpdatePopup(float progress) {
    if (auto* popup = _loadingPopup.Get()) popup->UpdateProgress(progress);
}

Engine::Routine SceneLoader::LoadRoutine(Scenes::SceneType sceneType, ScreenTypes nextScreen) {
    auto operation = Engine::World::Current()->Scenes().LoadSceneAsync(SceneTypeName(sceneType));
    // Without this the new scene could take over before the displayed progress has caught up.
    operation->AllowSceneActivation = false;
    float shownProgress = 0;
    bool screenShown = false;
    while (!operation->IsDone()) {
        float step = Engine::Time::DeltaTime();
        float target = operation->Progress();
        // Moves towards the target by at most one step and lands on it exactly when near. With
        // target 0.9 and step 0.02, 0.5 becomes 0.52 and 0.89 becomes 0.9.
        shownProgress = std::abs(target - shownProgress) <= step ? target
                                                                  : shownProgress + std::copysign(step, target - shownProgress);
        UpdatePopup(shownProgress);
        if (shownProgress >= ACTIVATION_PROGRESS) {
            // Repeated on each later frame of the load, since the call above has just written the
            // smaller figure again.
            UpdatePopup(1);
            // Once per switch: asking again would hide and rebuild the screen just shown.
            if (!screenShown && nextScreen != ScreenTypes::Intro) _uiManager.ScreensManager().ShowScreen(nextScreen, false);
            screenShown = true;
            operation->AllowSceneActivation = true;
        }
        co_await Engine::NextFrame{};
    }
}

} // namespace Services::Scenes

/*
 * Runs the boot sequence as one routine: intro screen, scene context, service start-up, tutorial,
 * then the next scene. The stages are awaited in turn, so a later one can rely on the earlier ones
 * having finished, and the frames yielded between them let the intro bar redraw. Injection must
 * come before `Start`, because the routine uses the pointers that `Construct` stores.
 */
#include "Services/ApplicationStartManager.h"

#include "GamePlay/GameModes/GameMode.h"
#include "Installers/ILoadingInitialization.h"
#include "Installers/SceneContext.h"
#include "Services/Currency/CurrencyService.h"
#include "Services/Scenes/ISceneLoader.h"
#include "Services/Storage/IStorageService.h"
#include "Tutorial/TutorialManager.h"
#include "UI/Managers/IUIManager.h"
#include "UI/Screens/Intro/IntroScreen.h"

#include "engine/Container/Container.h"
#include "engine/Core/Guard.h"

namespace Services {

using UI::Screens::ScreenTypes;

ApplicationStartManager::ApplicationStartManager(Installers::SceneContext& sceneContext, UI::Screens::Intro::IntroScreen& introScreen)
    : _sceneContext(sceneContext), _introScreen(introScreen) {}

// The tutorial manager is the one service passed by pointer: it may be null, and the stages that
// use it check for that first.
void ApplicationStartManager::Construct(std::vector<Installers::ILoadingInitialization*> initList,
                                        Scenes::ISceneLoader& sceneLoader, Currency::CurrencyService& currencyService,
                                        ::Tutorial::TutorialManager* tutorialManager,
                                        GamePlay::GameModes::GameMode& gameMode, UI::Managers::IUIManager& uiManager,
                                        Storage::IStorageService& storageService) {
    _initList = std::move(initList);
    _sceneLoader = &sceneLoader;
    _currencyService = &currencyService;
    _tutorialManager = tutorialManager;
    _gameMode = &gameMode;
    _uiManager = &uiManager;
    _storageService = &storageService;
}

void ApplicationStartManager::Inject(Engine::Container& container) {
    // Resolving the list creates every start-up service, in binding order.
    Construct(container.ResolveAll<Installers::ILoadingInitialization>(), container.Resolve<Scenes::ISceneLoader>(),
              container.Resolve<Currency::CurrencyService>(), container.TryResolve<::Tutorial::TutorialManager>(),
              container.Resolve<GamePlay::GameModes::GameMode>(),
              container.Resolve<UI::Managers::IUIManager>(), container.Resolve<Storage::IStorageService>());
}

void ApplicationStartManager::Start() { _routine = StartRoutine(Initialize()); }

// Stops a routine that may still be suspended, since resuming it would use members of a destroyed
// component.
void ApplicationStartManager::OnDestroy() { StopRoutine(_routine); }

Engine::Routine ApplicationStartManager::Initialize() {
    _introScreen->Init();
    // One frame, so that the intro screen is drawn before the heavy work.
    co_await Engine::NextFrame{};
    RunSceneContext();
    co_await InitializeLoadingComponents();
    _introScreen->UpdateProgress(DEBUG_MANAGER_PROGRESS);
    co_await Engine::NextFrame{};
    co_await InitializeTutorial();
    co_await ShowNextScene();
}

void ApplicationStartManager::RunSceneContext() {
    _introScreen->UpdateProgress(0.05f);
    _sceneContext->Run();
    _introScreen->UpdateProgress(0.05f);
}

Engine::Routine ApplicationStartManager::InitializeLoadingComponents() {
    // A float, so that the division below keeps its fraction. An empty list skips the loop, so
    // there is no division by zero.
    const float count = static_cast<float>(_initList.size());
    for (size_t i = 0; i < _initList.size(); ++i) {
        // A service that cannot start (an unreadable save, say) is logged and the others go on,
        // so that the player still reaches the game instead of a frozen intro bar.
        Engine::Contain("Start-up of a service", [&] { _initList[i]->Init(); });
        // Uses `i + 1` to count the services already tried. With seven services the first step
        // gives 0.1 + 1 * 0.7 / 7 = 0.2 and the last 0.1 + 0.7 = 0.8, which leaves room for the
        // later stages.
        _introScreen->UpdateProgress(INTRO_SCREEN_START_PROGRESS +
                                     static_cast<float>(i + 1) * INIT_LIST_PROGRESS_INCREMENT / count);
        co_await Engine::NextFrame{};
    }
    // A second pass, begun only after `Init` was tried on the whole list. It includes services
    // whose `Init` failed, so `AfterStartUp` cannot assume that its own `Init` succeeded.
    for (Installers::ILoadingInitialization* service : _initList) {
        Engine::Contain("End of the start-up of a service", [&] { service->AfterStartUp(); });
    }
}

Engine::Routine ApplicationStartManager::InitializeTutorial() {
    // Comes before `ShowNextScene`, so that the state read there is the one after the tutorial was
    // started. A tutorial begun in an earlier run is not started again.
    if (_tutorialManager && !_tutorialManager->TutorialData().IsTutorialStarted) _tutorialManager->StartTutorial();
    co_await Engine::NextFrame{};
}

Engine::Routine ApplicationStartManager::ShowNextScene() {
    // Holds the bar at 0.9 for 0.2 seconds before it jumps to full.
    co_await Engine::WaitForSeconds{INTRO_SCREEN_DELAY};
    _introScreen->UpdateProgress(FINAL_PROGRESS);
    // Opened before the mode changes and the load starts; the next scene closes it.
    _uiManager->PopupsManager().ShowPopup(UI::Popups::PopupTypes::Loading);
    // Without a tutorial manager, or in any state but `Game`, the main menu is loaded and the game
    // mode is left alone.
    if (_tutorialManager && _tutorialManager->CurrentState() == ::Tutorial::TutorialStateType::Game) {
        // Set before the load is requested, so that the battle scene finds the tutorial mode
        // already in place.
        _gameMode->SetGameMode(GamePlay::GameModes::GameModeType::Tutorial);
        _sceneLoader->LoadScene(Scenes::SceneType::GamePlay, ScreenTypes::Battle, false);
    } else {
        _sceneLoader->LoadScene(Scenes::SceneType::MainMenu, ScreenTypes::MainMenu, false);
    }
}

} // namespace Services

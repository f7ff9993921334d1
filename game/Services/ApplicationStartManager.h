#pragma once
#include "engine/Routines/Routine.h"
#include "engine/Scene/Component.h"
#include "engine/Core/Object.h"

#include <vector>

namespace GamePlay::GameModes {
class GameMode;
}
namespace Installers {
class ILoadingInitialization;
class SceneContext;
}
namespace Services::Currency {
class CurrencyService;
}
namespace Services::Scenes {
class ISceneLoader;
}
namespace Services::Storage {
class IStorageService;
}
namespace Tutorial {
class TutorialManager;
}
namespace UI::Managers {
class IUIManager;
}
namespace UI::Screens::Intro {
class IntroScreen;
}

namespace Services {

// Drives the boot scene: builds the containers, initialises every project-wide service one per
// frame while the intro bar advances, starts the tutorial on the very first launch, then switches
// to the first real scene: the first run's battle while it has not been won, the main menu
// otherwise. Without the tutorial service the game opens on the main menu.
class ApplicationStartManager : public Engine::Component {
public:
    static constexpr float INTRO_SCREEN_START_PROGRESS = 0.1f;
    static constexpr float INIT_LIST_PROGRESS_INCREMENT = 0.7f;
    static constexpr float DEBUG_MANAGER_PROGRESS = 0.9f;
    static constexpr float INTRO_SCREEN_DELAY = 0.2f;
    static constexpr float FINAL_PROGRESS = 1.0f;

    ApplicationStartManager(Installers::SceneContext& sceneContext, UI::Screens::Intro::IntroScreen& introScreen);

    void Construct(std::vector<Installers::ILoadingInitialization*> initList, Scenes::ISceneLoader& sceneLoader,
                   Currency::CurrencyService& currencyService, ::Tutorial::TutorialManager* tutorialManager,
                   GamePlay::GameModes::GameMode& gameMode, UI::Managers::IUIManager& uiManager,
                   Storage::IStorageService& storageService);
    void Inject(Engine::Container& container) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Routine Initialize();
    void RunSceneContext();
    Engine::Routine InitializeLoadingComponents();
    Engine::Routine InitializeTutorial();
    Engine::Routine ShowNextScene();

    Engine::ObjectRef<Installers::SceneContext> _sceneContext;
    Engine::ObjectRef<UI::Screens::Intro::IntroScreen> _introScreen;
    std::vector<Installers::ILoadingInitialization*> _initList;
    Scenes::ISceneLoader* _sceneLoader = nullptr;
    Currency::CurrencyService* _currencyService = nullptr;
    ::Tutorial::TutorialManager* _tutorialManager = nullptr;
    GamePlay::GameModes::GameMode* _gameMode = nullptr;
    UI::Managers::IUIManager* _uiManager = nullptr;
    Storage::IStorageService* _storageService = nullptr;
    Engine::RoutineHandle _routine;
};

} // namespace Services

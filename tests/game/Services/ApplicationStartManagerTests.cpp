/*
 * Boots the application through its registered boot scene and checks that one failing start-up
 * service doesn't stop the road to the main menu. The project context is given an installer that
 * binds three noting services, a recording scene loader and the fixture's other stand-alone
 * objects. Loading the boot scene and ticking the application then drives the start-up, and the
 * test reads what was noted. The installers must be set before the scene is loaded and are taken
 * away when the fixture ends.
 */
#include "Services/ApplicationStartManager.h"

#include "game/Services/RecordingUIManager.h"
#include "game/UI/UIWorld.h"

#include "Content/SceneContent.h"
#include "GamePlay/GameModes/GameMode.h"
#include "Installers/IInstaller.h"
#include "Installers/ILoadingInitialization.h"
#include "Installers/ProjectContext.h"
#include "Services/Scenes/ISceneLoader.h"

#include "engine/App/Application.h"
#include "engine/Container/Container.h"
#include "engine/Core/Log.h"
#include "engine/Tween/TweenSystem.h"
#include "support/JoinedSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Services::Scenes::SceneType;
using UI::Popups::PopupTypes;
using UI::Screens::ScreenTypes;

// One step at sixty frames a second, so the three seconds ticked in the test are about 180 frames.
constexpr float FRAME = 1.0f / 60.0f;

// A start-up service that notes its start and, when told to, fails it.
template <int N>
class StartUpService : public Installers::ILoadingInitialization {
public:
    // Keeps a reference to the shared list, which must outlive the service. The number `N` makes
    // each service a type of its own, so each can have its own binding under the common interface.
    StartUpService(std::vector<int>& started, bool fails) : _started(started), _fails(fails) {}
    // All the services share one priority, so the expected order 1, 2, 3 is the order in which
    // they were bound.
    int Priority() const override { return 1; }
    void Init() override {
        // Noted before the throw, so a failing service still appears in the list and the test can
        // see that it was reached.
        _started.push_back(N);
        if (_fails) throw std::runtime_error("save file unreadable");
    }
    // Noted as 10 + N.
    void AfterStartUp() override { _started.push_back(10 + N); }

private:
    std::vector<int>& _started;
    bool _fails;
};

class RecordingSceneLoader : public Services::Scenes::ISceneLoader {
public:
    struct Request {
        Services::Scenes::SceneType Scene;
        ScreenTypes Screen;
        bool IsLoading;
    };

    explicit RecordingSceneLoader(ServiceTests::RecordingPopups& popups) : _popups(popups) {}
    Services::Scenes::SceneType SceneType() const override { return Services::Scenes::SceneType::MainMenu; }
    void LoadScene(Services::Scenes::SceneType scene, ScreenTypes screen, bool isLoading) override {
        Requests.push_back({scene, screen, isLoading});
        // Looked up at the moment of the request, because a check after the test has run couldn't
        // tell whether the loading popup was open before the scene was asked for.
        LoadingOpenBeforeLoad = _popups.Loading() != nullptr;
    }

    std::vector<Request> Requests;
    bool LoadingOpenBeforeLoad = false;

private:
    ServiceTests::RecordingPopups& _popups;
};

// Wraps a function as an installer, so the fixture can write its bindings in place.
class FunctionInstaller : public Installers::IInstaller {
public:
    explicit FunctionInstaller(std::function<void(Engine::Container&)> install) : _install(std::move(install)) {}
    void InstallBindings(Engine::Container& container) override { _install(container); }

private:
    std::function<void(Engine::Container&)> _install;
};

class ApplicationStartManagerTest : public ::testing::Test {
protected:
    ApplicationStartManagerTest() {
        // The function is kept statically by the project context and captures this fixture, whose
        // fields it binds by instance.
        Installers::ProjectContext::SetInstallers([this](Installers::ProjectContext&) {
            Installers::ProjectContext::InstallerList installers;
            installers.push_back(std::make_unique<FunctionInstaller>([this](Engine::Container& c) {
                c.Bind<StartUpService<1>>().FromInstance(First).As<Installers::ILoadingInitialization>();
                c.Bind<StartUpService<2>>().FromInstance(Failing).As<Installers::ILoadingInitialization>();
                c.Bind<StartUpService<3>>().FromInstance(Last).As<Installers::ILoadingInitialization>();
                c.Bind<RecordingSceneLoader>().FromInstance(Loader).As<Services::Scenes::ISceneLoader>();
                c.Bind<Services::Currency::CurrencyService>().FromInstance(Currency);
                c.Bind<GamePlay::GameModes::GameMode>().FromInstance(Mode);
                c.Bind<ServiceTests::RecordingUIManager>().FromInstance(Ui).As<UI::Managers::IUIManager>();
                c.Bind<UITests::MemoryStorage>().FromInstance(Storage).As<Services::Storage::IStorageService>();
            }));
            return installers;
        });
        App.Scenes().Register(Content::SceneContent::BOOT, Content::SceneContent::BuildBoot);
    }

    // Drops the stored function, which would otherwise point to a destroyed fixture when a later
    // test makes a project context.
    ~ApplicationStartManagerTest() override { Installers::ProjectContext::SetInstallers(nullptr); }

    // The order of the fields matters: the list comes before the services that refer to it, and
    // `Ui` before the loader that refers to its popups. `App` and `Tweens` come last, so they are
    // destroyed first, while the bound objects still exist.
    std::vector<int> Started;
    StartUpService<1> First{Started, false};
    StartUpService<2> Failing{Started, true};
    StartUpService<3> Last{Started, false};
    ServiceTests::RecordingUIManager Ui;
    RecordingSceneLoader Loader{Ui.Popups};
    UITests::MemoryStorage Storage;
    UI::Widgets::CurrencyCollection Collection;
    Services::Currency::CurrencyService Currency{Storage, Collection};
    GamePlay::GameModes::GameMode Mode;
    Engine::ScopedLogCapture Log;
    Engine::Application App;
    TestSupport::Joined<Engine::TweenSystem> Tweens{App};
};

TEST_F(ApplicationStartManagerTest, AServiceThatFailsToStartIsLoggedAndTheStartUpStillReachesTheMenu) {
    App.Scenes().LoadScene(Content::SceneContent::BOOT);
    App.TickFor(3.0f, FRAME);

    // Every service hears the end of the start-up once all of them have started.
    EXPECT_EQ(Started, (std::vector<int>{1, 2, 3, 11, 12, 13}));
    EXPECT_TRUE(Log->Contains(Engine::LogLevel::Error, "Start-up of a service: save file unreadable"));
    EXPECT_EQ(Ui.Popups.Shown, std::vector<PopupTypes>{PopupTypes::Loading});
    // Asserted rather than expected, because the lines below read the first request and would go
    // out of bounds on an empty list.
    ASSERT_EQ(Loader.Requests.size(), 1u);
    EXPECT_EQ(Loader.Requests[0].Scene, SceneType::MainMenu);
    EXPECT_EQ(Loader.Requests[0].Screen, ScreenTypes::MainMenu);
    EXPECT_FALSE(Loader.Requests[0].IsLoading);
    EXPECT_TRUE(Loader.LoadingOpenBeforeLoad);
}

} // namespace

/*
 * Fills the project container with the long-lived services, mostly through factories that resolve
 * their arguments when they run, so a factory may name a service bound further down. The routine
 * runner, the sound object and the canvas are bound as instances that exist by the time they are
 * bound. The configuration collections the factories ask for come from ConfigAssetInstaller, which
 * is installed first. Services bound as ILoadingInitialization take their start-up turn in binding
 * order, so moving a binding or a helper call also moves that turn.
 */
#include "Installers/Project/CommonInstaller.h"

#include "Audio/IAudioManager.h"
#include "Audio/ProjectAudio.h"
#include "GamePlay/Entities/Character/Spell/Config/CharacterSpellCollection.h"
#include "GamePlay/Entities/Character/Spell/Data/SpellsDataService.h"
#include "GamePlay/GameModes/Endless/EndlessCollection.h"
#include "GamePlay/GameModes/Endless/EndlessManager.h"
#include "GamePlay/GameModes/GameMode.h"
#include "GamePlay/GameModes/Levels/LevelCollection.h"
#include "GamePlay/GameModes/Levels/LevelsManager.h"
#include "GamePlay/GameModes/Tutorial/TutorialConfig.h"
#include "GamePlay/Map/Environment/Data/EnvironmentDataService.h"
#include "Installers/ILoadingInitialization.h"
#include "Services/Ads/AdsManager.h"
#include "Services/AnalyticsManager.h"
#include "Services/Coroutines/CoroutineServices.h"
#include "Services/Currency/CurrencyService.h"
#include "Services/GraphicsManager.h"
#include "Services/Localization/LocalizationManager.h"
#include "Services/Scenes/SceneLoader.h"
#include "Services/Sequence/GameplaySequence.h"
#include "Services/Storage/StorageService.h"
#include "Services/Timer/TimerService.h"
#include "Tutorial/TutorialManager.h"
#include "UI/Managers/Components/Orientation/CameraTiltManager.h"
#include "UI/Managers/ProjectCanvas.h"
#include "UI/Widgets/CurrencyCollection.h"

#include "engine/Ads/TestAdsClient.h"
#include "engine/Container/Container.h"
#include "engine/Scene/GameObject.h"

namespace Installers::Project {

using Engine::Container;

// Keeps only a reference to the runner, a component on the project context's object, so that
// object must outlive the installer. The templates are moved into members and instantiated later
// by AudioInstaller and UIInstaller.
CommonInstaller::CommonInstaller(Services::Coroutines::CoroutineServices& coroutineServices,
                                 Engine::Template projectAudio, Engine::Template projectCanvas)
    : _coroutineServices(coroutineServices), _projectAudio(std::move(projectAudio)),
      _projectCanvas(std::move(projectCanvas)) {}

void CommonInstaller::InstallBindings(Container& container) {
    container.Bind<Services::AnalyticsManager>();
    // The factories below ask for IStorageService, not for the class. It has no
    // ILoadingInitialization role, so it takes no start-up turn and must be usable as soon as it
    // is made.
    container.Bind<Services::Storage::StorageService>().As<Services::Storage::IStorageService>();
    // First in the start-up order, ahead of the level, endless and tutorial managers, which all
    // receive this service.
    container.Bind<Services::Currency::CurrencyService>()
        .AsSelfAnd<ILoadingInitialization, Engine::IDisposable>()
        .FromNew([](Container& c) {
            return std::make_unique<Services::Currency::CurrencyService>(c.Resolve<Services::Storage::IStorageService>(),
                                                                         c.Resolve<UI::Widgets::CurrencyCollection>());
        });
    container.Bind<Services::GraphicsManager>().AsSelfAnd<ILoadingInitialization>();
    container.Bind<Services::Localization::LocalizationManager>().AsSelfAnd<ILoadingInitialization>();
    container.Bind<UI::Managers::Components::Orientation::CameraTiltManager>()
        .AsSelfAnd<ILoadingInitialization>()
        .FromNew([](Container& c) {
            return std::make_unique<UI::Managers::Components::Orientation::CameraTiltManager>(
                c.Resolve<Services::Storage::IStorageService>());
        });
    // Takes its turn before the tutorial manager, which reads the spells. Both are given the same
    // bound TutorialConfig.
    container.Bind<GamePlay::Entities::Character::Spell::Data::SpellsDataService>()
        .AsSelfAnd<ILoadingInitialization>()
        .FromNew([](Container& c) {
            return std::make_unique<GamePlay::Entities::Character::Spell::Data::SpellsDataService>(
                c.Resolve<GamePlay::Entities::Character::Spell::Config::CharacterSpellCollection>(),
                c.Resolve<Services::Storage::IStorageService>(), c.Resolve<GamePlay::GameModes::Tutorial::TutorialConfig>());
        });
    // Called here rather than with the other helpers below, which puts the environment data's turn
    // after the spells and before the timer.
    CustomizationInstaller(container);
    // The audio and UI managers it resolves are bound only by AudioInstaller and UIInstaller
    // below. The factory can therefore succeed only after both have run, and nothing may ask for
    // the loader while this method is still on its way there.
    container.Bind<Services::Scenes::SceneLoader>().As<Services::Scenes::ISceneLoader>().FromNew([](Container& c) {
        return std::make_unique<Services::Scenes::SceneLoader>(c.Resolve<Audio::IAudioManager>(),
                                                               c.Resolve<UI::Managers::IUIManager>(),
                                                               c.Resolve<Services::Coroutines::ICoroutineServices>());
    });
    // ITimerService is bound a few lines further down, which works because this factory does not
    // run during the binding.
    container.Bind<Services::Sequence::GameplaySequence>().As<Services::Sequence::IGameplaySequence>().FromNew(
        [](Container& c) {
            return std::make_unique<Services::Sequence::GameplaySequence>(c.Resolve<Services::Timer::ITimerService>());
        });
    // Has no factory, no interface and no start-up role: it is resolved by its own type.
    container.Bind<GamePlay::GameModes::GameMode>();
    // One object answers to all of these types. Its turn comes before that of the endless manager,
    // which is built with it.
    container.Bind<Services::Timer::TimerService>()
        .AsSelfAnd<Services::Timer::ITimerService, ILoadingInitialization, Engine::IDisposable>()
        .FromNew([](Container& c) {
            return std::make_unique<Services::Timer::TimerService>(c.Resolve<Services::Storage::IStorageService>());
        });
    container.Bind<GamePlay::GameModes::Levels::LevelsManager>()
        .AsSelfAnd<GamePlay::GameModes::Levels::ILevelsManager, ILoadingInitialization, Engine::IDisposable>()
        .FromNew([](Container& c) {
            return std::make_unique<GamePlay::GameModes::Levels::LevelsManager>(
                c.Resolve<GamePlay::GameModes::Levels::LevelCollection>(), c.Resolve<Services::Storage::IStorageService>(),
                c.Resolve<Services::Currency::CurrencyService>());
        });
    // Both services it depends on, currency and timer, stand earlier in the start-up order, so
    // their Init has run before this one's.
    container.Bind<GamePlay::GameModes::Endless::EndlessManager>()
        .AsSelfAnd<GamePlay::GameModes::Endless::IEndlessManager, ILoadingInitialization, Engine::IDisposable>()
        .FromNew([](Container& c) {
            return std::make_unique<GamePlay::GameModes::Endless::EndlessManager>(
                c.Resolve<GamePlay::GameModes::Endless::EndlessCollection>(), c.Resolve<Services::Storage::IStorageService>(),
                c.Resolve<Services::Currency::CurrencyService>(), c.Resolve<Services::Timer::ITimerService>());
        });
    AdsInstaller(container);
    // Placed before the sound and UI helpers because those instantiate and inject objects on the
    // spot, and a component that takes the routine runner must find it bound.
    CoroutineInstaller(container);
    AudioInstaller(container);
    UIInstaller(container);
    TutorialInstaller(container);
}

void CommonInstaller::TutorialInstaller(Container& container) {
    // Bound last, so that it starts last: it reads the spells and opens its popup over the UI
    // root, both started before it.
    container.Bind<::Tutorial::TutorialManager>()
        .AsSelfAnd<::Tutorial::ITutorialManager, ILoadingInitialization>()
        .FromNew([](Container& c) {
            // Resolves the UI manager bound by UIInstaller, so this helper has to stay behind it
            // for the order of turns described above.
            return std::make_unique<::Tutorial::TutorialManager>(
                c.Resolve<UI::Managers::IUIManager>(), c.Resolve<Services::Storage::IStorageService>(),
                c.Resolve<GamePlay::GameModes::Tutorial::TutorialConfig>(), c.Resolve<Services::Currency::CurrencyService>(),
                c.Resolve<GamePlay::Entities::Character::Spell::Data::SpellsDataService>());
        });
}

void CommonInstaller::CustomizationInstaller(Container& container) {
    using GamePlay::Map::Environment::Data::EnvironmentDataService;
    // The EnvironmentCollection it is built from is bound by ConfigAssetInstaller, like the other
    // collections.
    container.Bind<EnvironmentDataService>().AsSelfAnd<ILoadingInitialization>().FromNew([](Container& c) {
        return std::make_unique<EnvironmentDataService>(c.Resolve<GamePlay::Map::Environment::Data::EnvironmentCollection>(),
                                                        c.Resolve<Services::Storage::IStorageService>());
    });
}

void CommonInstaller::AdsInstaller(Container& container) {
    // No advertisement network is ever contacted: the client is the local test stand-in.
    container.Bind<Services::Ads::AdsManager>()
        .AsSelfAnd<Services::Ads::IAdsManager, ILoadingInitialization>()
        .FromNew([testMode = _adsTestMode](Container&) {
            // The test flag is copied into the factory when the binding is made, so a later change
            // of the member has no effect and the factory does not need the installer. The manager
            // gets an AnalyticsManager of its own, not the bound one, and takes ownership of the
            // client.
            return std::make_unique<Services::Ads::AdsManager>(testMode, Services::AnalyticsManager{},
                                                               std::make_unique<Engine::TestAdsClient>());
        });
}

void CommonInstaller::CoroutineInstaller(Container& container) {
    // Binds the runner that already sits on the project context instead of making a second one, so
    // routines started through the interface run on an object that survives scene switches.
    container.Bind<Services::Coroutines::CoroutineServices>()
        .As<Services::Coroutines::ICoroutineServices>()
        .FromInstance(_coroutineServices)
        .NonLazy();
}

void CommonInstaller::AudioInstaller(Container& container) {
    // Made and injected at once, at the scene's top level; it makes itself survive scene
    // switches in its own Init.
    Engine::GameObject& object = container.Instantiate(_projectAudio);
    // The scene object owns this component; the binding below only refers to it.
    auto* audio = object.GetComponent<Audio::ProjectAudio>();
    container.Bind<Audio::ProjectAudio>().AsSelfAnd<Audio::IAudioManager, ILoadingInitialization>().FromInstance(*audio);
}

void CommonInstaller::UIInstaller(Container& container) {
    // Injection happens inside this call, before the canvas itself is bound. Whatever its
    // components take must already be in the container, and they cannot be given IUIManager this
    // way.
    Engine::GameObject& object = container.Instantiate(_projectCanvas);
    auto* canvas = object.GetComponent<UI::Managers::ProjectCanvas>();
    // Start-up reaches the canvas after the sound object and before the tutorial, following the
    // order of the helper calls.
    container.Bind<UI::Managers::ProjectCanvas>()
        .AsSelfAnd<UI::Managers::IUIManager, ILoadingInitialization, Engine::IDisposable>()
        .FromInstance(*canvas);
}

} // namespace Installers::Project

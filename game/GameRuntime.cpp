#include "GameRuntime.h"

#include "Audio/ProjectAudio.h"
#include "Content/AudioContent.h"
#include "Content/PhysicsContent.h"
#include "Content/ContentFiles.h"
#include "Content/IconContent.h"
#include "Content/LocalizationContent.h"
#include "Content/SceneContent.h"
#include "Content/UIContent.h"
#include "Installers/Project/CommonInstaller.h"
#include "Installers/Project/ConfigAssetInstaller.h"
#include "Installers/ProjectContext.h"
#include "Services/Coroutines/CoroutineServices.h"

#include "engine/App/Application.h"
#include "engine/Sound/AudioDevice.h"

Engine::ApplicationInfo GameRuntime::Info() {
    Engine::ApplicationInfo info;
    info.Title = "Spellway";
    info.ContentFolder = Content::ContentFiles::Path("");
    return info;
}

GameRuntime::GameRuntime(Engine::Application& application, bool realAudio) : _application(application) {
    Engine::ApplicationInfo::Install(Info());
    Content::LocalizationContent::Load(_localization, Engine::LocalizationSystem::ContentFolder());
    // The layers and their matrix are in place before any scene makes a collider.
    Content::PhysicsContent::Install();
    // The icons are in place before any screen is built, and before its tinted copies of them.
    Content::IconContent::Install();
    application.AddSystem(_tweens);
    application.AddSystem(_ui);
    application.AddSystem(_physics);
    std::unique_ptr<Engine::IAudioBackend> backend;
    if (realAudio) {
        auto device = std::make_unique<Engine::AudioDevice>();
        device->Open();
        backend = std::move(device);
    }
    _audio = std::make_unique<Engine::AudioSystem>(std::move(backend));
    application.AddSystem(*_audio);

    Installers::ProjectContext::SetInstallers([](Installers::ProjectContext& context) {
        // The routine runner sits on the project context itself, so it survives every switch.
        auto& runner = context.Owner().AddComponent<Services::Coroutines::CoroutineServices>();
        Installers::ProjectContext::InstallerList installers;
        installers.push_back(std::make_unique<Installers::Project::ConfigAssetInstaller>());
        installers.push_back(std::make_unique<Installers::Project::CommonInstaller>(
            runner, Content::AudioContent::ProjectAudioTemplate(), Content::UIContent::ProjectCanvasTemplate()));
        return installers;
    });
    Content::SceneContent::RegisterAll(application.Scenes());
}

GameRuntime::~GameRuntime() {
    // Every object goes while the modules they use still exist.
    _application.Scenes().UnloadAll();
    Installers::ProjectContext::SetInstallers(nullptr);
}

void GameRuntime::Start() { _application.Scenes().LoadScene(Content::SceneContent::BOOT); }

#pragma once
#include "Installers/IInstaller.h"

#include "engine/Scene/Template.h"

namespace Services::Coroutines {
class CoroutineServices;
}

namespace Installers::Project {

// Binds every project-wide service as a single instance, in the order that is also the order of
// their start-up initialisation. The sound manager and the UI root are made from their
// templates while the bindings are installed.
class CommonInstaller : public IInstaller {
public:
    CommonInstaller(Services::Coroutines::CoroutineServices& coroutineServices, Engine::Template projectAudio,
                    Engine::Template projectCanvas);

    void InstallBindings(Engine::Container& container) override;

private:
    // The themes' keeper (and, later, the cosmetics').
    void CustomizationInstaller(Engine::Container& container);
    void AdsInstaller(Engine::Container& container);
    void CoroutineInstaller(Engine::Container& container);
    void AudioInstaller(Engine::Container& container);
    void UIInstaller(Engine::Container& container);
    void TutorialInstaller(Engine::Container& container);

    // Test mode handed to the advertisement client; true as shipped.
    bool _adsTestMode = true;
    Services::Coroutines::CoroutineServices& _coroutineServices;
    Engine::Template _projectAudio;
    Engine::Template _projectCanvas;
};

} // namespace Installers::Project

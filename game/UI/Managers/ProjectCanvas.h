#pragma once
#include "Installers/ILoadingInitialization.h"
#include "Services/Currency/CurrencyType.h"
#include "UI/Managers/IUIManager.h"
#include "UI/Popups/PopupsManager.h"
#include "UI/Screens/ScreensManager.h"
#include "UI/WindowsConfig.h"

#include "engine/Container/Disposable.h"
#include "engine/Core/Event.h"
#include "engine/Scene/Component.h"

#include <memory>

namespace Audio {
class IAudioManager;
}
namespace Services::Currency {
class CurrencyService;
}

namespace UI::Managers {

// The persistent UI root: owns the screen and popup services, hands them the project container
// and the window registration at start-up, and answers every currency shortfall with the error
// sound and the Notification popup.
//
// The shortfall handler is removed by `Dispose`, which the project container calls while the
// currency service still exists; at process end the container may be gone before this object's
// destroy hook, so the hook leaves the service alone and the handler checks that the root lives.
class ProjectCanvas : public Engine::Component,
                      public IUIManager,
                      public Installers::ILoadingInitialization,
                      public Engine::IDisposable {
public:
    explicit ProjectCanvas(std::shared_ptr<const WindowsConfig> windowsConfig);

    void Inject(Engine::Container& container) override;
    void Construct(Engine::Container& diContainer, Services::Currency::CurrencyService& currencyService,
                   Audio::IAudioManager& audioManager);

    Screens::IScreensManager& ScreensManager() override { return _screensManager; }
    Popups::IPopupsManager& PopupsManager() override { return _popupsManager; }
    // The services themselves, for the template that places their parents and the fader.
    Screens::ScreensManager& ScreensService() { return _screensManager; }
    Popups::PopupsManager& PopupsService() { return _popupsManager; }

    int Priority() const override { return 1; }
    void Init() override;
    void Dispose() override;

private:
    void NotEnoughCurrency(Services::Currency::CurrencyType type, int value);

    Screens::ScreensManager _screensManager;
    Popups::PopupsManager _popupsManager;
    std::shared_ptr<const WindowsConfig> _windowsConfig;
    Engine::Container* _diContainer = nullptr;
    Services::Currency::CurrencyService* _currencyService = nullptr;
    Audio::IAudioManager* _audioManager = nullptr;
    Engine::EventHandle _notEnoughHandle;
};

} // namespace UI::Managers

/*
 * Runs the root of the UI: Inject stores the services, Init passes the container and the window
 * configuration to the screen and popup managers and subscribes to currency shortfalls, and
 * Dispose ends that subscription. Init relies on Inject having run; without it the managers get
 * only the configuration and no handler is added.
 */
#include "UI/Managers/ProjectCanvas.h"

#include "Audio/IAudioManager.h"
#include "Services/Currency/CurrencyService.h"
#include "UI/Popups/Variables/NotificationPopup.h"

#include "engine/Container/Container.h"
#include "engine/Core/Log.h"
#include "engine/Scene/GameObject.h"

namespace UI::Managers {

namespace {
constexpr const char* ERROR_SOUND = "ErrorButton";
}

// A null configuration is replaced by an empty one, so the managers are handed a valid object
// either way.
ProjectCanvas::ProjectCanvas(std::shared_ptr<const WindowsConfig> windowsConfig)
    : _windowsConfig(windowsConfig ? std::move(windowsConfig) : std::make_shared<const WindowsConfig>()) {}

void ProjectCanvas::Inject(Engine::Container& container) {
    Construct(container, container.Resolve<Services::Currency::CurrencyService>(),
              container.Resolve<Audio::IAudioManager>());
}

void ProjectCanvas::Construct(Engine::Container& diContainer, Services::Currency::CurrencyService& currencyService,
                              Audio::IAudioManager& audioManager) {
    _diContainer = &diContainer;
    _currencyService = &currencyService;
    _audioManager = &audioManager;
}

void ProjectCanvas::Init() {
    // Screens and popups live under the root, so they survive scene switches with it.
    Engine::GameObject::DontDestroyOnLoad(Owner());

    if (_diContainer) {
        _screensManager.Initialize(*_diContainer);
        _popupsManager.Initialize(*_diContainer);
    } else {
        Engine::Log::Error("ProjectCanvas was not injected: windows cannot be created");
    }
    _screensManager.OnConfigLoaded(_windowsConfig);
    _popupsManager.OnConfigLoaded(_windowsConfig);

    // The handle check keeps a second Init from subscribing again, which would play the sound and
    // open the popup twice for one shortfall.
    if (_currencyService && !_notEnoughHandle) {
        _notEnoughHandle = _currencyService->OnNotEnough.Subscribe(
            [self = Engine::ObjectRef<ProjectCanvas>(this)](Services::Currency::CurrencyType type, int value) {
                if (self && !self->Owner().IsDestroyRequested()) self->NotEnoughCurrency(type, value);
            });
    }
}

void ProjectCanvas::NotEnoughCurrency(Services::Currency::CurrencyType type, int value) {
    if (_audioManager) _audioManager->Play(Audio::AudioGroupType::UiSounds, ERROR_SOUND);
    _popupsManager.ShowPopup(Popups::PopupTypes::Notification);
    // The popup just opened, not an older one still on screen, tells of this shortfall.
    auto* popup = dynamic_cast<Popups::Variables::NotificationPopup*>(
        _popupsManager.GetNewestPopup(Popups::PopupTypes::Notification));
    // The cast gives null when there is no such popup or it is of another class; the sound has
    // then played, but nothing is drawn.
    if (popup) popup->Draw("", "", type, value);
}

void ProjectCanvas::Dispose() {
    // Needs both the service and the handle, so it comes before they are cleared; a repeated
    // Dispose finds neither and does nothing.
    if (_currencyService && _notEnoughHandle) _currencyService->OnNotEnough.Unsubscribe(_notEnoughHandle);
    _notEnoughHandle = {};
    _currencyService = nullptr;
}

} // namespace UI::Managers

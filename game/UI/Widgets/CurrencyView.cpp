/*
 * Keeps a label equal to the balance of one wallet. Inject has to come before Awake, which picks
 * the wallet by type, subscribes to its changes and fills in the label and icon. After that each
 * change goes straight to SetCurrencyText, until OnDestroy ends the subscription.
 */
#include "UI/Widgets/CurrencyView.h"

#include "Services/Currency/CurrencyService.h"
#include "UI/Managers/IUIManager.h"
#include "UI/Widgets/CurrencyCollection.h"

#include "engine/Container/Container.h"
#include "engine/Core/Log.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"

#include <fmt/format.h>

namespace UI::Widgets {

void CurrencyView::Inject(Engine::Container& container) {
    Construct(container.Resolve<Services::Currency::CurrencyService>(), container.Resolve<Managers::IUIManager>());
}

void CurrencyView::Construct(Services::Currency::CurrencyService& currencyService, Managers::IUIManager& uiManager) {
    _currencyService = &currencyService;
    _uiManager = &uiManager;
}

void CurrencyView::Awake() {
    if (!_currencyService) {
        Engine::Log::Error("CurrencyView " + Owner().Name + " was not injected");
        return;
    }
    // The type is read only during Awake, so SetView has to be called before it; a later call
    // would not switch the wallet.
    _bank = &_currencyService->GetCurrencyByType(_type);
    if (Engine::Button* button = _button.Get()) {
        button->OnClick.Subscribe([this] {
            if (_uiManager) _uiManager->ScreensManager().ShowScreen(Screens::ScreenTypes::Shop, false);
        });
    }

    _currencyChangedHandle = _bank->OnCurrencyChanged.Subscribe([this](int value) { SetCurrencyText(value); });
    // Fills the label at once instead of waiting for the first change.
    SetCurrencyText(_bank->Currency());
    const auto& sprites = _currencyService->CurrencyCollection().CurrencySprites;
    auto sprite = sprites.find(_type);
    if (Engine::Image* image = _image.Get(); image && sprite != sprites.end()) image->SpriteName = sprite->second;
}

void CurrencyView::OnDestroy() {
    // The wallet is null when Awake gave up for lack of services. Otherwise the listener must go,
    // because it captures `this`.
    if (_bank) _bank->OnCurrencyChanged.Unsubscribe(_currencyChangedHandle);
}

void CurrencyView::SetCurrencyText(int value) {
    Engine::Text* text = _text.Get();
    if (!text) return;
    try {
        // The format is known only at run time, so a mistake in it throws here instead of failing
        // to compile. "{0} coins" with 250 gives "250 coins".
        text->Value = fmt::format(fmt::runtime(_format), value);
    } catch (const fmt::format_error& error) {
        // A broken format in content still shows the balance.
        Engine::Log::Warning("CurrencyView format '" + _format + "' is invalid: " + error.what());
        text->Value = std::to_string(value);
    }
}

} // namespace UI::Widgets

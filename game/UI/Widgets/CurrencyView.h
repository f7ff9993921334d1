#pragma once
#include "Services/Currency/CurrencyType.h"

#include "engine/Core/Event.h"
#include "engine/Scene/Component.h"
#include "engine/Core/Object.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"

#include <string>

namespace Services::Currency {
class CurrencyService;
class IBank;
} // namespace Services::Currency
namespace UI::Managers {
class IUIManager;
}

namespace UI::Widgets {

// The live balance of one wallet with its icon; tapping it opens the shop. It follows every
// change for as long as it exists, also while its screen is hidden.
class CurrencyView : public Engine::Component {
public:
    static constexpr const char* DEFAULT_FORMAT = "{0}";

    void Inject(Engine::Container& container) override;
    void Construct(Services::Currency::CurrencyService& currencyService, Managers::IUIManager& uiManager);

    // The label shows `_format` with {0} = the balance.
    void SetCurrencyText(int value);

    void SetView(Services::Currency::CurrencyType type, Engine::Button* button, Engine::Text* text,
                 Engine::Image* image) {
        _type = type;
        _button = button;
        _text = text;
        _image = image;
    }
    void SetFormat(std::string format) { _format = std::move(format); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Services::Currency::CurrencyType _type = Services::Currency::CurrencyType::Coin;
    Engine::ObjectRef<Engine::Button> _button;
    Engine::ObjectRef<Engine::Text> _text;
    Engine::ObjectRef<Engine::Image> _image;
    std::string _format = DEFAULT_FORMAT;
    Services::Currency::CurrencyService* _currencyService = nullptr;
    Services::Currency::IBank* _bank = nullptr;
    Managers::IUIManager* _uiManager = nullptr;
    Engine::EventHandle _currencyChangedHandle;
};

} // namespace UI::Widgets

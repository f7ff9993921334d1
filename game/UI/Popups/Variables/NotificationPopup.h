#pragma once
#include "Services/Localization/LocalizationTableConstants.h"
#include "Services/Currency/CurrencyType.h"
#include "UI/Popups/BasePopup.h"

#include "engine/Localization/LocalizedText.h"
#include "engine/Core/Object.h"
#include "engine/UI/Button.h"

#include <string>

namespace UI::Popups::Variables {

// The not-enough-currency message the UI root opens whenever a wallet refuses a spend.
class NotificationPopup : public BasePopup {
public:
    static constexpr const char* TABLE = Services::Localization::LocalizationTableConstants::SMART_STRINGS_TABLE;
    static constexpr const char* AMOUNT_VARIABLE = "amount";

    // Words the shortfall by currency; `header` and `text` are the entries used for any other
    // currency. The missing amount shows only when it is above 0.
    void Draw(const std::string& header, const std::string& text, Services::Currency::CurrencyType type, int value);

    void SetHeaderText(Engine::LocalizedText* localizedHeaderText) { _localizedHeaderText = localizedHeaderText; }
    void SetText(Engine::LocalizedText* localizedText) { _localizedText = localizedText; }
    void SetOkButton(Engine::Button* okButton) { _okButton = okButton; }

protected:
    void Awake() override;

private:
    Engine::ObjectRef<Engine::LocalizedText> _localizedHeaderText;
    Engine::ObjectRef<Engine::LocalizedText> _localizedText;
    Engine::ObjectRef<Engine::Button> _okButton;
};

} // namespace UI::Popups::Variables

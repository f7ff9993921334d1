/*
 * Fills the header and body of a currency shortage message and closes the popup on the ok button.
 * The currency picks a pair of localization entries, and the caller's own entries serve for a
 * currency the switches do not know.
 */
#include "UI/Popups/Variables/NotificationPopup.h"

#include "engine/Localization/LocalizedText.h"
#include "engine/UI/Button.h"

namespace UI::Popups::Variables {

namespace {

using Services::Currency::CurrencyType;

std::string HeaderEntry(CurrencyType type, const std::string& fallback) {
    switch (type) {
    case CurrencyType::Coin: return "NotEnoughCoins";
    case CurrencyType::Crystal: return "NotEnoughCrystals";
    case CurrencyType::Star: return "NotEnoughStars";
    }
    return fallback;
}

std::string TextEntry(CurrencyType type, const std::string& fallback) {
    switch (type) {
    case CurrencyType::Coin: return "YouAreMissingCoins";
    case CurrencyType::Crystal: return "YouAreMissingCrystals";
    case CurrencyType::Star: return "YouAreMissingStars";
    }
    return fallback;
}

} // namespace

void NotificationPopup::Awake() {
    if (Engine::Button* ok = _okButton.Get()) {
        ok->OnClick.Subscribe([this] {
            ButtonClickedSound();
            CloseTrigger();
        });
    }
}

// For Coin with a value of 30 the header uses NotEnoughCoins and the body YouAreMissingCoins with
// amount set to 30. With 0 or less the variable is left unset.
void NotificationPopup::Draw(const std::string& header, const std::string& text, CurrencyType type, int value) {
    if (Engine::LocalizedText* headerText = _localizedHeaderText.Get()) {
        headerText->SetEntry(TABLE, HeaderEntry(type, header));
    }
    if (Engine::LocalizedText* bodyText = _localizedText.Get()) {
        Engine::LocalizedString body(TABLE, TextEntry(type, text));
        if (value > 0) body.Variables.SetInt(AMOUNT_VARIABLE, value);
        // Handed over last, so the amount is already in the string when the text receives it.
        bodyText->SetString(std::move(body));
    }
}

} // namespace UI::Popups::Variables

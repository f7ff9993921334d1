/*
 * Turns a press on the yes or no button into the result of a task that the opener can await. Each
 * button plays its own sound, then both go through Dismiss. The buttons have to be set before
 * Awake, where they are wired.
 */
#include "UI/Popups/Variables/ConfirmationPopup.h"

#include "Services/Localization/LocalizationHelper.h"

#include "engine/Localization/LocalizedText.h"
#include "engine/UI/Button.h"

namespace UI::Popups::Variables {

void ConfirmationPopup::Awake() {
    if (Engine::Button* yes = _yesButton.Get()) yes->OnClick.Subscribe([this] { Confirm(); });
    if (Engine::Button* no = _noButton.Get()) no->OnClick.Subscribe([this] { Cancel(); });
}

void ConfirmationPopup::Draw(const std::string& header, const std::string& text) {
    using Services::Localization::LocalizationHelper;
    if (Engine::LocalizedText* headerText = _header.Get()) LocalizationHelper::SetLocalizedText(*headerText, header, TABLE);
    if (Engine::LocalizedText* bodyText = _text.Get()) LocalizationHelper::SetLocalizedText(*bodyText, text, TABLE);
}

void ConfirmationPopup::Confirm() {
    ButtonClickedSound();
    Dismiss(true);
}

void ConfirmationPopup::Cancel() {
    CloseButtonClickedSound();
    Dismiss(false);
}

// The answer is stored before the close begins, so it is already in when closing code runs.
void ConfirmationPopup::Dismiss(bool value) {
    // Only the first answer counts; the close that follows a second one is ignored too.
    _taskCompletionSource.TrySetResult(value);
    CloseTrigger();
}

} // namespace UI::Popups::Variables

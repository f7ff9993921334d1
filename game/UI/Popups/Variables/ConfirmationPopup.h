#pragma once
#include "Services/Localization/LocalizationTableConstants.h"
#include "UI/Popups/BasePopup.h"

#include "engine/Localization/LocalizedText.h"
#include "engine/Core/Object.h"
#include "engine/Tasks/CompletionSource.h"
#include "engine/UI/Button.h"

#include <string>

namespace UI::Popups::Variables {

// A yes/no question whose answer the opener awaits: one question per popup, answered once.
class ConfirmationPopup : public BasePopup {
public:
    static constexpr const char* TABLE = Services::Localization::LocalizationTableConstants::GOOGLE_SHEET;

    // Header and text entries of "GoogleSheet".
    void Draw(const std::string& header, const std::string& text);
    // True for yes, false for no; completes at once when the answer is already in.
    Engine::CompletionSource<bool>::Awaitable WaitForResponse() const { return _taskCompletionSource.GetTask(); }

    void SetHeader(Engine::LocalizedText* header) { _header = header; }
    void SetText(Engine::LocalizedText* text) { _text = text; }
    void SetButtons(Engine::Button* yesButton, Engine::Button* noButton) {
        _yesButton = yesButton;
        _noButton = noButton;
    }

protected:
    void Awake() override;

private:
    void Confirm();
    void Cancel();
    void Dismiss(bool value);

    Engine::ObjectRef<Engine::LocalizedText> _header;
    Engine::ObjectRef<Engine::LocalizedText> _text;
    Engine::ObjectRef<Engine::Button> _yesButton;
    Engine::ObjectRef<Engine::Button> _noButton;
    Engine::CompletionSource<bool> _taskCompletionSource;
};

} // namespace UI::Popups::Variables

#pragma once
#include "Services/Localization/LocalizationTableConstants.h"
#include "engine/Localization/LocalizedText.h"
#include "engine/Scene/Component.h"
#include "engine/Core/Object.h"

#include <string>

namespace UI::Widgets {

// The tutorial advisor's speech bubble text.
class Advisor : public Engine::Component {
public:
    static constexpr const char* TABLE = Services::Localization::LocalizationTableConstants::GOOGLE_SHEET;

    // Points the bubble at entry `text` of "GoogleSheet".
    void SetText(const std::string& text);

    void SetLocalizeText(Engine::LocalizedText* localizeText) { _localizeText = localizeText; }

private:
    Engine::ObjectRef<Engine::LocalizedText> _localizeText;
};

} // namespace UI::Widgets

/*
 * Passes a text key, with the fixed table, to the localization helper, and does nothing while no
 * label is attached.
 */
#include "UI/Widgets/Advisor.h"

#include "Services/Localization/LocalizationHelper.h"

#include "engine/Localization/LocalizedText.h"

namespace UI::Widgets {

void Advisor::SetText(const std::string& text) {
    if (Engine::LocalizedText* localizeText = _localizeText.Get()) {
        Services::Localization::LocalizationHelper::SetLocalizedText(*localizeText, text, TABLE);
    }
}

} // namespace UI::Widgets

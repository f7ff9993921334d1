#include "UI/Widgets/Advisor.h"

#include "engine/Localization/LocalizedText.h"

namespace UI::Widgets {

void Advisor::SetText(const std::string& text) {
    if (Engine::LocalizedText* localizeText = _localizeText.Get()) localizeText->SetEntry(TABLE, text);
}

} // namespace UI::Widgets

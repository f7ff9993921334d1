/*
 * Gives a popup type's name for messages, or its number if unnamed.
 */
#include "UI/Popups/PopupTypes.h"

namespace UI::Popups {

std::string PopupTypeName(PopupTypes type) {
    auto name = Engine::EnumToName(type);
    return name ? std::string(*name) : std::to_string(static_cast<int>(type));
}

} // namespace UI::Popups

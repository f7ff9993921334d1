/*
 * Gives a screen type as text: its listed name, or its number when none matches.
 */
#include "UI/Screens/ScreenTypes.h"

namespace UI::Screens {

std::string ScreenTypeName(ScreenTypes type) {
    auto name = Engine::EnumToName(type);
    return name ? std::string(*name) : std::to_string(static_cast<int>(type));
}

} // namespace UI::Screens

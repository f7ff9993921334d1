#include "UI/Screens/ScreenTypes.h"

namespace UI::Screens {

std::string ScreenTypeName(ScreenTypes type) {
    switch (type) {
    case ScreenTypes::Intro: return "Intro";
    case ScreenTypes::MainMenu: return "MainMenu";
    case ScreenTypes::GameModes: return "GameModes";
    case ScreenTypes::Battle: return "Battle";
    case ScreenTypes::Configuration: return "Configuration";
    case ScreenTypes::Shop: return "Shop";
    case ScreenTypes::Bestiary: return "Bestiary";
    case ScreenTypes::Leaderboard: return "Leaderboard";
    }
    return std::to_string(static_cast<int>(type));
}

} // namespace UI::Screens

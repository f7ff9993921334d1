#pragma once
#include <cstdint>
#include <string>

namespace UI::Screens {

// No member has the value 1.
enum class ScreenTypes : std::int32_t {
    Intro = 0,
    MainMenu = 2,
    GameModes = 3,
    Battle = 4,
    Configuration = 5,
    Shop = 6,
    Bestiary = 7,
    Leaderboard = 8,
};

std::string ScreenTypeName(ScreenTypes type);

} // namespace UI::Screens

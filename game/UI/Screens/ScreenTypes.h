/*
 * Lists the screen types that registrations and the screens manager use as keys, and pairs each
 * with the text that names it.
 */
#pragma once
#include "engine/Json/EnumNames.h"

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

// A new enumerator needs an entry here as well. Without one ScreenTypeName falls back to the
// number, so a value of 9 would read "9" in the log.
template <>
struct Engine::EnumNames<UI::Screens::ScreenTypes> {
    static constexpr EnumEntry<UI::Screens::ScreenTypes> ENTRIES[] = {
        {UI::Screens::ScreenTypes::Intro, "Intro"},
        {UI::Screens::ScreenTypes::MainMenu, "MainMenu"},
        {UI::Screens::ScreenTypes::GameModes, "GameModes"},
        {UI::Screens::ScreenTypes::Battle, "Battle"},
        {UI::Screens::ScreenTypes::Configuration, "Configuration"},
        {UI::Screens::ScreenTypes::Shop, "Shop"},
        {UI::Screens::ScreenTypes::Bestiary, "Bestiary"},
        {UI::Screens::ScreenTypes::Leaderboard, "Leaderboard"},
    };
};

#pragma once
#include <string>

namespace GamePlay::Entities::Character::Modificator {

// The kinds of timed effect. The character takes Fast, Slow, GrowUp and ManaEat, an obstacle
// GrowDown and Inactive; ManaRegen has no effect behind it.
enum class ModificatorType {
    None = 0,
    Fast = 1,
    Slow = 2,
    GrowUp = 3,
    GrowDown = 4,
    ManaEat = 5,
    ManaRegen = 6,
    Inactive = 7,
};

// The value's name, for log lines; an unknown value gives its number.
std::string ModificatorTypeName(ModificatorType type);

} // namespace GamePlay::Entities::Character::Modificator

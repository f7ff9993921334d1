/*
 * Turns an effect kind into its enumerator's spelling, with the decimal number as the fallback
 * after the switch.
 */
#include "GamePlay/Entities/Character/Modificator/ModificatorType.h"

namespace GamePlay::Entities::Character::Modificator {

std::string ModificatorTypeName(ModificatorType type) {
    switch (type) {
    case ModificatorType::None: return "None";
    case ModificatorType::Fast: return "Fast";
    case ModificatorType::Slow: return "Slow";
    case ModificatorType::GrowUp: return "GrowUp";
    case ModificatorType::GrowDown: return "GrowDown";
    case ModificatorType::ManaEat: return "ManaEat";
    case ModificatorType::ManaRegen: return "ManaRegen";
    case ModificatorType::Inactive: return "Inactive";
    }
    // Reached only by a value cast from outside the enumerators, so 9 gives "9".
    return std::to_string(static_cast<int>(type));
}

} // namespace GamePlay::Entities::Character::Modificator

/*
 * Spells out projectile kinds as pool keys, so a changed name here also changes which pool is
 * looked up.
 */
#include "GamePlay/Entities/Character/Projectiles/ProjectileType.h"

namespace GamePlay::Entities::Character::Projectiles {

std::string ProjectileTypeName(ProjectileType type) {
    switch (type) {
    case ProjectileType::None: return "None";
    case ProjectileType::Reduction: return "Reduction";
    case ProjectileType::Deactivate: return "Deactivate";
    }
    // A cast value such as 7 gives "7".
    return std::to_string(static_cast<std::int32_t>(type));
}

} // namespace GamePlay::Entities::Character::Projectiles

#pragma once
#include <cstdint>
#include <string>

namespace GamePlay::Entities::Character::Projectiles {

/// What a gun fires; a value's name is the key of its projectile pool.
enum class ProjectileType : std::int32_t {
    None = 0,
    Reduction = 1,
    Deactivate = 2,
};

/// The pool key of a kind ("Reduction", "Deactivate"); "None" for `None`, the number otherwise.
std::string ProjectileTypeName(ProjectileType type);

} // namespace GamePlay::Entities::Character::Projectiles

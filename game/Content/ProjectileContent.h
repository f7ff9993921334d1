#pragma once
#include "GamePlay/Entities/Character/Projectiles/ProjectileType.h"

#include "engine/Scene/Template.h"

#include <vector>

namespace Content {

// The guns' projectiles as content: a glowing bolt with a particle trail on a moving body whose
// collider is a trigger, and how many of each the battle keeps ready.
class ProjectileContent {
public:
    static constexpr const char* LAYER = "Projectile";
    static constexpr const char* BLOCK_LAYER = "Wall";
    static constexpr const char* TARGET_LAYER = "Obstacle";
    static constexpr float RADIUS = 0.15f;
    // Three fans of the widest gun (five projectiles at the top level).
    static constexpr int POOL_START_COUNT = 15;

    /// The kinds a battle keeps pools of, in pool order.
    static std::vector<GamePlay::Entities::Character::Projectiles::ProjectileType> Kinds();
    /// The template of a kind's projectile.
    /// @warning Throws std::invalid_argument for `None` or an unknown kind.
    static Engine::Template ProjectileTemplate(GamePlay::Entities::Character::Projectiles::ProjectileType type);
};

} // namespace Content

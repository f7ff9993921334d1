#pragma once

namespace GamePlay::Entities::Enemies::Configs {
class BaseEnemyConfig;
}

namespace GamePlay::GameModes::Endless {

// One enemy variant of the endless generator's catalogue: what it spawns and what it costs of a
// dangerous room's budget.
struct EnemyConfig {
    static constexpr float DEFAULT_COST = 1.0f;

    EnemyConfig() = default;
    explicit EnemyConfig(const Entities::Enemies::Configs::BaseEnemyConfig* enemy) : Enemy(enemy) {}

    // Points into the enemy catalogue, which outlives the endless content.
    const Entities::Enemies::Configs::BaseEnemyConfig* Enemy = nullptr;
    float Cost = DEFAULT_COST;
    // The variant applies only from its group's first dangerous-room index plus this.
    int MinPassedRoomToSpawn = 0;

    bool operator==(const EnemyConfig&) const = default;
};

} // namespace GamePlay::GameModes::Endless

#pragma once
#include "GamePlay/Entities/Enemies/Configs/Fields/ForceFieldEnemyConfig.h"

namespace GamePlay::Entities::Enemies::Configs::Fields {

// The barrier: its aura pushes the character away.
class RepulsionEnemyConfig : public ForceFieldEnemyConfig {
public:
    RepulsionEnemyConfig() : ForceFieldEnemyConfig(EnemyType::Repulsion, 0.3f) {}
};

} // namespace GamePlay::Entities::Enemies::Configs::Fields

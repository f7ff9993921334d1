#pragma once
#include "GamePlay/Entities/Enemies/Configs/Fields/PercentFieldEnemyConfig.h"

namespace GamePlay::Entities::Enemies::Configs::Fields {

// The colossus: its aura enlarges the character.
class GrowUpEnemyConfig : public PercentFieldEnemyConfig {
public:
    GrowUpEnemyConfig() : PercentFieldEnemyConfig(EnemyType::GrowUp, {0, 0}) {}
};

} // namespace GamePlay::Entities::Enemies::Configs::Fields

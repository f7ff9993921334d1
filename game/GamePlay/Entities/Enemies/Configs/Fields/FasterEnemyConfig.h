#pragma once
#include "GamePlay/Entities/Enemies/Configs/Fields/PercentFieldEnemyConfig.h"

namespace GamePlay::Entities::Enemies::Configs::Fields {

// The rocket: its aura speeds the character up.
class FasterEnemyConfig : public PercentFieldEnemyConfig {
public:
    FasterEnemyConfig() : PercentFieldEnemyConfig(EnemyType::Faster, {50, 70}) {}
};

} // namespace GamePlay::Entities::Enemies::Configs::Fields

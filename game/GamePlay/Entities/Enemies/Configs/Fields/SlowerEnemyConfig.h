#pragma once
#include "GamePlay/Entities/Enemies/Configs/Fields/PercentFieldEnemyConfig.h"

namespace GamePlay::Entities::Enemies::Configs::Fields {

// The skating rink: its aura slows the character down.
class SlowerEnemyConfig : public PercentFieldEnemyConfig {
public:
    SlowerEnemyConfig() : PercentFieldEnemyConfig(EnemyType::Slower, {50, 70}) {}
};

} // namespace GamePlay::Entities::Enemies::Configs::Fields

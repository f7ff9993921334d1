#pragma once
#include "GamePlay/Entities/Enemies/Configs/Fields/ForceFieldEnemyConfig.h"

namespace GamePlay::Entities::Enemies::Configs::Fields {

// The magnet: its aura pulls the character in.
class AttractionEnemyConfig : public ForceFieldEnemyConfig {
public:
    AttractionEnemyConfig() : ForceFieldEnemyConfig(EnemyType::Attraction, 0.3f) {}
};

} // namespace GamePlay::Entities::Enemies::Configs::Fields

#pragma once
#include "GamePlay/Entities/Enemies/Configs/BaseEnemyConfig.h"

namespace GamePlay::Entities::Enemies::Configs::Standards {

// An enemy that only moves by the mover its template carries.
class JustEnemyConfig : public Configs::BaseEnemyConfig {
public:
    JustEnemyConfig() : Configs::BaseEnemyConfig(EnemyType::Just) {}

};

} // namespace GamePlay::Entities::Enemies::Configs::Standards

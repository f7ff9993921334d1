#pragma once
#include "GamePlay/Entities/Enemies/Enemy.h"

namespace GamePlay::Entities::Enemies::Variants::Standards {

// The wanderer: nothing beyond an enemy; it moves by whatever mover its template carries.
class JustEnemy : public Enemy {};

} // namespace GamePlay::Entities::Enemies::Variants::Standards

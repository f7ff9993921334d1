#pragma once
#include "GamePlay/Entities/Enemies/Enemy.h"

#include "engine/Core/Object.h"

namespace GamePlay::Entities::Enemies::Move {
class MoveAttraction;
}

namespace GamePlay::Entities::Enemies::Variants::Standards {

// The chaser: its chasing mover takes the speed-up, detection radius and turns of the config o
// f the instance's first spawn.
class PatrolEnemy : public Enemy {
public:
    /// The mover this enemy sets up; set on the template.
    void SetTemplate(Move::MoveAttraction* mover);

protected:
    // Once per instance, after its first spawn's set-up; a config of another type is left alone.
    void Start() override;

private:
    Engine::ObjectRef<Move::MoveAttraction> _moveAttraction;
};

} // namespace GamePlay::Entities::Enemies::Variants::Standards

#pragma once
#include "GamePlay/Entities/Enemies/Enemy.h"

#include "engine/Core/Object.h"

namespace GamePlay::Entities::Enemies::Move {
class MoveBounce;
}

namespace GamePlay::Entities::Enemies::Variants::Standards {

// The rusher: its bouncing mover takes the speed-up and detection radius of the config of the
// instance's first spawn.
class StrikerEnemy : public Enemy {
public:
    /// The mover this enemy sets up; set on the template.
    void SetTemplate(Move::MoveBounce* mover);

protected:
    // Once per instance, after its first spawn's set-up; a config of another type is left alone.
    void Start() override;

private:
    Engine::ObjectRef<Move::MoveBounce> _moveBounce;
};

} // namespace GamePlay::Entities::Enemies::Variants::Standards

#pragma once
#include "GamePlay/Entities/Enemies/Enemy.h"

#include "engine/Core/Event.h"
#include "engine/Core/Object.h"

namespace GamePlay::Entities::Enemies::Move {
class MoveStopper;
}

namespace GamePlay::Entities::Enemies::Variants::Standards {

// The massive one: its mover alternates moving and standing spans from the config of the
// instance's first spawn, and its animator shows which ("IsMoving") at the pace of its cruise
// speed, so that its animation keeps its pace while it stands.
class StopperEnemy : public Enemy {
public:
    static constexpr const char* IS_MOVING = "IsMoving";

    StopperEnemy();

    /// The mover this enemy sets up; set on the template.
    void SetTemplate(Move::MoveStopper* mover);

    /// Shows moving or standing and re-derives the animation speed from the cruise speed.
    void ChangeMovingAnimation(bool isMoving);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::ObjectRef<Move::MoveStopper> _moveStopper;
    const int _isMoving;
    Engine::EventHandle _isMovingHandle;
};

} // namespace GamePlay::Entities::Enemies::Variants::Standards

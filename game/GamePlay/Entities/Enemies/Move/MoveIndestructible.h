#pragma once
#include "GamePlay/Entities/Enemies/Move/MoveForward.h"

namespace GamePlay::Entities::Enemies::Move {

// A forward mover that also looks behind itself each physics step: when something of a blocking
// layer lies within reach behind it, it turns by a set angle about its vertical axis, so that it
// never stays pressed against what it backs into.
class MoveIndestructible : public MoveForward {
public:
    static constexpr float LENGTH_FOR_TURN = 1.38f;
    static constexpr float TURN_ANGLE = 90.0f;

    // Template data: how far behind it looks, and the turn in degrees (positive turns right).
    void SetTurn(float lengthForTurn, float turnAngle) {
        _lengthForTurn = lengthForTurn;
        _turnAngle = turnAngle;
    }

protected:
    void FixedUpdate() override;

private:
    float _lengthForTurn = LENGTH_FOR_TURN;
    float _turnAngle = TURN_ANGLE;
};

} // namespace GamePlay::Entities::Enemies::Move

#pragma once
#include "GamePlay/Entities/Enemies/Move/MoveForward.h"

namespace GamePlay::Entities::Enemies::Move {

// A forward mover that also looks behind itself every physics step and turns aside when a
// blocking object is right at its back, so that it does not get pinned against a wall.
class MoveIndestructible : public MoveForward {
public:
    static constexpr float DEFAULT_LENGTH_FOR_TURN = 1.38f;
    static constexpr float DEFAULT_TURN_ANGLE = 90.0f;

    // How far behind it looks, and how far it turns (degrees about its vertical axis).
    void SetProbe(float lengthForTurn, float turnAngle) {
        _lengthForTurn = lengthForTurn;
        _turnAngle = turnAngle;
    }
    float LengthForTurn() const { return _lengthForTurn; }
    float TurnAngle() const { return _turnAngle; }

protected:
    void FixedUpdate() override;

private:
    float _lengthForTurn = DEFAULT_LENGTH_FOR_TURN;
    float _turnAngle = DEFAULT_TURN_ANGLE;
};

} // namespace GamePlay::Entities::Enemies::Move

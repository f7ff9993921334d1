#pragma once
#include "GamePlay/Entities/Enemies/Move/MoveForward.h"

#include "engine/Core/Event.h"
#include "engine/Routines/Routine.h"

#include <glm/glm.hpp>

namespace GamePlay::Entities::Enemies::Move {

// A forward mover that alternates moving and standing spans of random lengths, forever while
// its object is active. While it stands it leaves the body to the physics (its damping stops it).
// The damping acts only then: on the move it would take a share of the cruise speed every step.
class MoveStopper : public MoveForward {
public:
    // Ranges of the moving and of the standing spans, seconds of game time (both ends included).
    void Init(const glm::vec2& moveTime, const glm::vec2& stopTime);

    // False when it stops, true when it moves again (raised before the change takes effect).
    Engine::Event<bool> OnIsMoving;

    bool IsMoving() const { return _isMoving; }
    glm::vec2 MoveTime() const { return _moveTime; }
    glm::vec2 StopTime() const { return _stopTime; }

protected:
    void OnStart() override;
    void FixedUpdate() override;
    // Drops the running cycle and starts a new one in the moving state.
    void ResetMotion() override;

private:
    void StartCycle();
    Engine::Routine Cycle();
    void SetMoving(bool isMoving);
    void ApplyDamping();

    glm::vec2 _moveTime{0.0f};
    glm::vec2 _stopTime{0.0f};
    bool _isMoving = true;
    // The body's own damping, which brings it to rest while it stands.
    float _standingDamping = 0.0f;
    Engine::RoutineHandle _cycle;
};

} // namespace GamePlay::Entities::Enemies::Move

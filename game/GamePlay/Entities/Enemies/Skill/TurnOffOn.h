#pragma once
#include "engine/Container/Disposable.h"
#include "engine/Routines/Routine.h"

#include <glm/vec2.hpp>

namespace Services::Coroutines {
class ICoroutineServices;
}

namespace GamePlay::Entities::Enemies::Skill {

class Activity;

// Makes an obstacle appear and disappear forever, in game time, on the shared runner (so it goes
// on while the enemy waits in its pool). After a first span drawn from the activity range the
// active look shows for a span drawn from the inactivity range, then the inactive look for a
// span drawn from the activity range, and so on. Both ends of every range can come out.
class TurnOffOn : public Engine::IDisposable {
public:
    static constexpr glm::vec2 DEFAULT_RANGE{4.0f, 5.0f};

    TurnOffOn(Services::Coroutines::ICoroutineServices& coroutineServices, Activity& activity);
    ~TurnOffOn() override;

    // Stores the ranges (seconds) and starts the cycle. Once the obstacle's object (known to the
    // activity from its `Initialize`) is gone, the cycle ends without another step.
    void Init(glm::vec2 rangeActivityTime, glm::vec2 rangeInactivityTime);
    // Stops the cycle; nothing when it was not started.
    void Dispose() override;

    bool IsRunning() const { return static_cast<bool>(_cycle); }

private:
    Engine::Routine Cycle();

    glm::vec2 _rangeActivityTime = DEFAULT_RANGE;
    glm::vec2 _rangeInactivityTime = DEFAULT_RANGE;
    Engine::RoutineHandle _cycle;
    Activity& _activity;
    Services::Coroutines::ICoroutineServices& _coroutineServices;
};

} // namespace GamePlay::Entities::Enemies::Skill

/*
 * Runs one endless routine that switches an activity on and off with random waits between. Init
 * stores the ranges and starts it; Dispose or the destructor stops it.
 */
#include "GamePlay/Entities/Enemies/Skill/TurnOffOn.h"

#include "GamePlay/Entities/Enemies/Skill/Activity.h"
#include "Services/Coroutines/ICoroutineServices.h"

#include "engine/Platform/Random.h"
#include "engine/Scene/GameObject.h"

namespace GamePlay::Entities::Enemies::Skill {

namespace {
float Draw(glm::vec2 range) { return Engine::Random::Range(range.x, range.y); }
} // namespace

TurnOffOn::TurnOffOn(Services::Coroutines::ICoroutineServices& coroutineServices, Activity& activity)
    : _activity(activity), _coroutineServices(coroutineServices) {}

// The routine reads this object's members, so it has to stop before they go.
TurnOffOn::~TurnOffOn() { Dispose(); }

void TurnOffOn::Init(glm::vec2 rangeActivityTime, glm::vec2 rangeInactivityTime) {
    _rangeActivityTime = rangeActivityTime;
    _rangeInactivityTime = rangeInactivityTime;
    // Ends an earlier cycle first, so a repeated Init never leaves two switching the same
    // activity.
    Dispose();
    // It ends with the obstacle's object, should its owner never stop it: the cycle works on
    // the activity that object's obstacle holds.
    if (Engine::GameObject* sceneObject = _activity.SceneObject()) {
        _cycle = _coroutineServices.StartRoutine(Cycle(), *sceneObject);
    } else {
        _cycle = _coroutineServices.StartRoutine(Cycle());
    }
}

void TurnOffOn::Dispose() {
    // The member is emptied before the stop, so IsRunning is already false and a second Dispose
    // passes an empty handle.
    Engine::RoutineHandle running = std::exchange(_cycle, {});
    _coroutineServices.StopRoutine(running);
}

Engine::Routine TurnOffOn::Cycle() {
    // The activity is left as it is until this first wait ends.
    co_await Engine::WaitForSeconds{Draw(_rangeActivityTime)};
    while (true) {
        _activity.Activate();
        co_await Engine::WaitForSeconds{Draw(_rangeInactivityTime)};
        _activity.Deactivate();
        co_await Engine::WaitForSeconds{Draw(_rangeActivityTime)};
    }
}

} // namespace GamePlay::Entities::Enemies::Skill

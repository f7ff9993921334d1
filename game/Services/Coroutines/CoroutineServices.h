#pragma once
#include "Services/Coroutines/ICoroutineServices.h"

#include "engine/Scene/Component.h"

#include <memory>

namespace Services::Coroutines {

// The routine runner, on the project-wide context object (which survives scene switches). Its
// routines end when they finish, are stopped, or their anchor is gone.
class CoroutineServices : public Engine::Component, public ICoroutineServices {
public:
    Engine::RoutineHandle StartRoutine(Engine::Routine routine) override;
    Engine::RoutineHandle StartRoutine(Engine::Routine routine, const Engine::Object& anchor) override;
    void StopRoutine(Engine::RoutineHandle handle) override;

private:
    Engine::RoutineHandle Run(Engine::Routine routine, std::shared_ptr<Engine::LifeFlag> anchor);
};

} // namespace Services::Coroutines

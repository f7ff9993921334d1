#pragma once
#include "engine/Routines/Routine.h"
#include "engine/Core/Object.h"

namespace Services::Coroutines {

// The project-wide routine runner: plain objects run frame-stepped routines on it, and those
// routines outlive scene switches. Owners stop their routines when they are torn down; a routine
// that works on a scene object should also be anchored to it, so that it ends (without another
// step) once that object is gone, even if its owner forgot. Deactivating the anchor does not end
// it: a pooled enemy's cycle keeps running while it waits in its pool.
class ICoroutineServices {
public:
    virtual ~ICoroutineServices() = default;
    // Runs the first step at once and returns the routine's handle.
    virtual Engine::RoutineHandle StartRoutine(Engine::Routine routine) = 0;
    // The same, ending with `anchor` (a scene object or a component) once it is gone.
    virtual Engine::RoutineHandle StartRoutine(Engine::Routine routine, const Engine::Object& anchor) = 0;
    // An empty handle is ignored.
    virtual void StopRoutine(Engine::RoutineHandle handle) = 0;
};

} // namespace Services::Coroutines

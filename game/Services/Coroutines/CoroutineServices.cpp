/*
 * Both ways of starting a routine meet in Run, which checks that the runner can own a routine and
 * then hands it to the world's routines with the anchor's life flag, or null for none.
 */
#include "Services/Coroutines/CoroutineServices.h"

#include "engine/Core/Log.h"
#include "engine/Scene/GameObject.h"
#include "engine/Scene/World.h"

namespace Services::Coroutines {

Engine::RoutineHandle CoroutineServices::StartRoutine(Engine::Routine routine) {
    return Run(std::move(routine), nullptr);
}

Engine::RoutineHandle CoroutineServices::StartRoutine(Engine::Routine routine, const Engine::Object& anchor) {
    // The shared flag is passed instead of the object, so the anchor can be told gone after its
    // destruction without touching it.
    return Run(std::move(routine), anchor.Life());
}

void CoroutineServices::StopRoutine(Engine::RoutineHandle handle) {
    if (!handle) return;
    GetWorld().Routines().Stop(handle);
}

Engine::RoutineHandle CoroutineServices::Run(Engine::Routine routine, std::shared_ptr<Engine::LifeFlag> anchor) {
    // The runner owns its routines, so they also end with the runner itself.
    if (!Owner().ActiveInHierarchy() || Owner().IsDestroyRequested()) {
        Engine::Log::Error("Routine couldn't be started because the routine runner is inactive");
        // StopRoutine ignores this empty handle, so a caller may keep it and stop it later.
        return {};
    }
    return GetWorld().Routines().Start(std::move(routine), this, std::move(anchor));
}

} // namespace Services::Coroutines

#pragma once
#include "engine/Routines/RoutineScheduler.h"
#include "engine/Scene/SceneManager.h"
#include "engine/Tasks/TaskScheduler.h"

namespace Engine {

// Everything the frame loop steps that is not a system: the scenes with their objects, the
// routines and the delayed tasks. The application owns one world; a component reaches it through
// its scene (`Owner().GetScene().GetWorld()`), never through the loop.
//
// Torn down in this order: the scenes (every destroy hook may still stop its routines and
// tasks), then the tasks, then the routines.
class World {
public:
    /// @warning Only one world may exist at a time: a second one throws `std::logic_error`.
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The scenes by name, the active and the persistent one.
    SceneManager& Scenes() { return *_scenes; }
    /// Every started routine, those owned by components and those on a project-wide runner.
    RoutineScheduler& Routines() { return *_routines; }
    /// The tasks waiting on a delay.
    TaskScheduler& Tasks() { return *_tasks; }

    /// The world that calls without an object to start from use (`GameObject::Create` at the top
    /// level, `GameObject::Find`, `Instantiate` without a parent), or null when none exists.
    /// @warning Code that has a component or an object reaches its world through its scene
    /// instead; this is for the few entry points that have nothing else.
    static World* Current();

private:
    std::unique_ptr<RoutineScheduler> _routines;
    std::unique_ptr<TaskScheduler> _tasks;
    std::unique_ptr<SceneManager> _scenes;
};

} // namespace Engine

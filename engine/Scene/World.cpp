#include "engine/Scene/World.h"

#include <stdexcept>

namespace Engine {

namespace {
World* g_current = nullptr;
}

World::World() {
    if (g_current) throw std::logic_error("Only one world may exist at a time");
    _routines = std::make_unique<RoutineScheduler>();
    _tasks = std::make_unique<TaskScheduler>();
    _scenes = std::make_unique<SceneManager>(*this);
    g_current = this;
}

World::~World() {
    // Scenes first, so that destroy hooks may still stop their routines and tasks.
    _scenes.reset();
    _tasks->Clear();
    _routines->Clear();
    _tasks.reset();
    _routines.reset();
    g_current = nullptr;
}

World* World::Current() { return g_current; }

} // namespace Engine

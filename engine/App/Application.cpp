#include "engine/App/Application.h"

#include "engine/Core/Guard.h"
#include "engine/Core/Time.h"
#include "engine/Scene/Component.h"

#include <algorithm>
#include <stdexcept>

namespace Engine {

namespace {
Application* g_current = nullptr;
}

Application::Application() {
    if (g_current) throw std::logic_error("Only one application may exist at a time");
    g_current = this;
    Time::Reset();
    _routines = std::make_unique<RoutineScheduler>();
    _tasks = std::make_unique<TaskScheduler>();
    _scenes = std::make_unique<SceneManager>();
}

Application::~Application() {
    // Scenes first, so that destroy hooks may still stop their routines and tasks.
    _scenes.reset();
    _tasks->Clear();
    _routines->Clear();
    _tasks.reset();
    _routines.reset();
    g_current = nullptr;
}

Application& Application::Current() {
    if (!g_current) throw std::logic_error("No application is running");
    return *g_current;
}

bool Application::HasCurrent() { return g_current != nullptr; }

void Application::AddSystem(IFrameSystem& system) { _systems.push_back(&system); }

void Application::RemoveSystem(IFrameSystem& system) { std::erase(_systems, &system); }

template <typename Hook>
void Application::ForEachSystem(Hook hook) {
    auto systems = _systems;
    for (IFrameSystem* system : systems) Contain("frame system", [&] { hook(*system); });
}

void Application::RunFixedSteps() {
    if (Time::TimeScale() <= 0) return;
    _fixedAccumulator += Time::DeltaTime();
    int steps = 0;
    while (_fixedAccumulator + 1e-7 >= Time::FIXED_DELTA_TIME && steps < MAX_FIXED_STEPS_PER_FRAME) {
        _fixedAccumulator -= Time::FIXED_DELTA_TIME;
        ++steps;
        _scenes->RunPendingStarts();
        _scenes->ForEachComponent([](Component& component) {
            if (component._started) Contain("FixedUpdate", [&] { component.FixedUpdate(); });
        });
        ForEachSystem([](IFrameSystem& system) { system.OnFixedStep(Time::FIXED_DELTA_TIME); });
    }
    // A long frame does not queue up steps for the frames after it.
    if (steps == MAX_FIXED_STEPS_PER_FRAME) _fixedAccumulator = 0;
}

void Application::Tick(float deltaTime) {
    _scenes->AdvanceLoads();
    Time::BeginFrame(deltaTime);
    ForEachSystem([](IFrameSystem& system) { system.OnInput(); });
    RunFixedSteps();

    _scenes->RunPendingStarts();
    _scenes->ForEachComponent([](Component& component) {
        if (component._started) Contain("Update", [&] { component.Update(); });
    });
    ForEachSystem([](IFrameSystem& system) { system.OnUpdate(); });
    _tasks->StepFrame();
    _routines->StepFrame();
    _scenes->ForEachComponent([](Component& component) {
        if (component._started) Contain("LateUpdate", [&] { component.LateUpdate(); });
    });
    ForEachSystem([](IFrameSystem& system) { system.OnLateUpdate(); });
    ForEachSystem([](IFrameSystem& system) { system.OnTweens(); });
    ForEachSystem([](IFrameSystem& system) { system.OnDraw(); });
    _routines->StepEndOfFrame();
    ForEachSystem([](IFrameSystem& system) { system.OnEndOfFrame(); });
    _scenes->FlushDestroyed();
}

void Application::TickFor(float seconds, float deltaTime) {
    for (float elapsed = 0; elapsed + 1e-6f < seconds; elapsed += deltaTime) Tick(deltaTime);
}

} // namespace Engine

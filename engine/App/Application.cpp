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

void Application::AddSystem(IFrameSystem& system, FramePhases phases) {
    for (FramePhase phase : FRAME_PHASE_ORDER) {
        if (phases.Contains(phase)) _systems[static_cast<size_t>(phase)].push_back(&system);
    }
}

void Application::RemoveSystem(IFrameSystem& system) {
    for (SystemList& systems : _systems) {
        // While a phase runs its list keeps its places; the pass compacts it when it is over.
        if (_runningPhases > 0) std::replace(systems.begin(), systems.end(), &system, static_cast<IFrameSystem*>(nullptr));
        else std::erase(systems, &system);
    }
}

bool Application::HasSystem(const IFrameSystem& system, FramePhase phase) const {
    const SystemList& systems = _systems[static_cast<size_t>(phase)];
    return std::find(systems.begin(), systems.end(), &system) != systems.end();
}

template <typename Hook>
void Application::RunPhase(FramePhase phase, Hook hook) {
    SystemList& systems = _systems[static_cast<size_t>(phase)];
    // Indexed, not iterated: a hook may add or remove systems. One added now waits for the next pass.
    const size_t count = systems.size();
    ++_runningPhases;
    for (size_t i = 0; i < count && i < systems.size(); ++i) {
        if (IFrameSystem* system = systems[i]) Contain("frame system", [&] { hook(*system); });
    }
    if (--_runningPhases == 0) {
        for (SystemList& list : _systems) std::erase(list, nullptr);
    }
}

void Application::RunFixedSteps() {
    if (Time::TimeScale() <= 0) return;
    _fixedAccumulator += Time::DeltaTime();
    int steps = 0;
    while (_fixedAccumulator + 1e-7 >= Time::FIXED_DELTA_TIME && steps < MAX_FIXED_STEPS_PER_FRAME) {
        _fixedAccumulator -= Time::FIXED_DELTA_TIME;
        ++steps;
        _scenes->RunPendingStarts();
        _scenes->RunComponentPhase(ComponentPhase::FixedUpdate);
        RunPhase(FramePhase::FixedStep, [](IFrameSystem& system) { system.OnFixedStep(Time::FIXED_DELTA_TIME); });
    }
    // A long frame does not queue up steps for the frames after it.
    if (steps == MAX_FIXED_STEPS_PER_FRAME) _fixedAccumulator = 0;
}

void Application::Tick(float deltaTime) {
    _scenes->AdvanceLoads();
    Time::BeginFrame(deltaTime);
    RunPhase(FramePhase::Input, [](IFrameSystem& system) { system.OnInput(); });
    RunFixedSteps();

    _scenes->RunPendingStarts();
    _scenes->RunComponentPhase(ComponentPhase::Update);
    RunPhase(FramePhase::Update, [](IFrameSystem& system) { system.OnUpdate(); });
    _tasks->StepFrame();
    _routines->StepFrame();
    _scenes->RunComponentPhase(ComponentPhase::LateUpdate);
    RunPhase(FramePhase::LateUpdate, [](IFrameSystem& system) { system.OnLateUpdate(); });
    RunPhase(FramePhase::Tweens, [](IFrameSystem& system) { system.OnTweens(); });
    RunPhase(FramePhase::Draw, [](IFrameSystem& system) { system.OnDraw(); });
    _routines->StepEndOfFrame();
    RunPhase(FramePhase::EndOfFrame, [](IFrameSystem& system) { system.OnEndOfFrame(); });
    _scenes->FlushDestroyed();
}

void Application::TickFor(float seconds, float deltaTime) {
    for (float elapsed = 0; elapsed + 1e-6f < seconds; elapsed += deltaTime) Tick(deltaTime);
}

} // namespace Engine

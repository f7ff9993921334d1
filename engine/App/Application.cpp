/*
 * Steps one frame of the game in a fixed order, handing control in turn to the scenes' components,
 * the joined systems and the world's tasks and routines. The frame's time is set before the first
 * hook, and the fixed steps then spend it from an accumulator that carries the remainder into the
 * next frame. Destruction is flushed last, after the end-of-frame hooks.
 */
#include "engine/App/Application.h"

#include "engine/Core/Time.h"

namespace Engine {

Application::Application() { Time::Reset(); }

Application::~Application() = default;

void Application::RunFixedSteps() {
    if (Time::TimeScale() <= 0) return;
    SceneManager& scenes = _world.Scenes();
    _fixedAccumulator += Time::DeltaTime();
    int steps = 0;
    // The small slack lets a sum that rounding left just under a step count as whole. With 0.05 s
    // gathered and steps of 0.02 s, two run and 0.01 s stays.
    while (_fixedAccumulator + 1e-7 >= Time::FIXED_DELTA_TIME && steps < MAX_FIXED_STEPS_PER_FRAME) {
        _fixedAccumulator -= Time::FIXED_DELTA_TIME;
        ++steps;
        // Inside the loop, so that components left pending by one step start before the next.
        scenes.RunPendingStarts();
        scenes.RunComponentPhase(ComponentPhase::FixedUpdate);
        _systems.Run(FramePhase::FixedStep, [](IFrameSystem& system) { system.OnFixedStep(Time::FIXED_DELTA_TIME); });
    }
    // A long frame does not queue up steps for the frames after it.
    if (steps == MAX_FIXED_STEPS_PER_FRAME) _fixedAccumulator = 0;
}

void Application::Tick(float deltaTime) {
    SceneManager& scenes = _world.Scenes();
    scenes.AdvanceLoads();
    Time::BeginFrame(deltaTime);
    _systems.Run(FramePhase::Input, [](IFrameSystem& system) { system.OnInput(); });
    RunFixedSteps();

    scenes.RunPendingStarts();
    scenes.RunComponentPhase(ComponentPhase::Update);
    _systems.Run(FramePhase::Update, [](IFrameSystem& system) { system.OnUpdate(); });
    _world.Tasks().StepFrame();
    _world.Routines().StepFrame();
    scenes.RunComponentPhase(ComponentPhase::LateUpdate);
    _systems.Run(FramePhase::LateUpdate, [](IFrameSystem& system) { system.OnLateUpdate(); });
    _systems.Run(FramePhase::Tweens, [](IFrameSystem& system) { system.OnTweens(); });
    _systems.Run(FramePhase::Draw, [](IFrameSystem& system) { system.OnDraw(); });
    _world.Routines().StepEndOfFrame();
    _systems.Run(FramePhase::EndOfFrame, [](IFrameSystem& system) { system.OnEndOfFrame(); });
    scenes.FlushDestroyed();
}

// Runs whole frames, so it may overshoot: 0.05 s in frames of 0.02 s takes three. `deltaTime` must
// be above 0 or the loop does not end.
void Application::TickFor(float seconds, float deltaTime) {
    for (float elapsed = 0; elapsed + 1e-6f < seconds; elapsed += deltaTime) Tick(deltaTime);
}

} // namespace Engine

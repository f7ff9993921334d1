#pragma once
#include "engine/App/FrameSystem.h"
#include "engine/Routines/RoutineScheduler.h"
#include "engine/Scene/SceneManager.h"
#include "engine/Tasks/TaskScheduler.h"

#include <array>
#include <memory>
#include <vector>

namespace Engine {

// The frame loop. One application exists at a time; tests make their own and step it with
// `Tick`; the desktop host ticks it with the measured frame time. Each frame, in this order:
//
//  1. scene loads advance;
//  2. `FramePhase::Input`;
//  3. fixed steps (0.02 s of scaled time each, from an accumulator; none while the time scale is
//     0): pending starts, the components' `FixedUpdate`, then `FramePhase::FixedStep`;
//  4. pending starts, the components' `Update`, then `FramePhase::Update`;
//  5. delayed tasks, then routines;
//  6. the components' `LateUpdate`, then `FramePhase::LateUpdate`;
//  7. `FramePhase::Tweens`;
//  8. `FramePhase::Draw` (the scene; the host draws the UI and its overlay after the tick);
//  9. routines' end-of-frame waits, then `FramePhase::EndOfFrame`;
// 10. deferred destruction.
//
// A component pass calls only the components that implement that hook, and a system is called
// only in the phases it joined. A steady frame allocates nothing on the heap.
class Application {
public:
    static constexpr int MAX_FIXED_STEPS_PER_FRAME = 8;

    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application& Current();
    static bool HasCurrent();

    SceneManager& Scenes() { return *_scenes; }
    RoutineScheduler& Routines() { return *_routines; }
    TaskScheduler& Tasks() { return *_tasks; }

    /// Joins a system to the loop for `phases` (every phase by default); systems of one phase run
    /// in the order they joined. A system joined during a phase runs from the next one.
    /// @warning Systems are not owned: remove one before it is destroyed, or let it outlive the
    /// application. Joining twice makes its hooks run twice.
    void AddSystem(IFrameSystem& system, FramePhases phases = FramePhases::All());
    /// Takes a system out of every phase; safe from inside any hook.
    void RemoveSystem(IFrameSystem& system);
    /// Whether the system takes part in `phase`.
    bool HasSystem(const IFrameSystem& system, FramePhase phase) const;

    // Steps one frame of `deltaTime` unscaled seconds.
    void Tick(float deltaTime);
    // Steps frames of `deltaTime` until `seconds` of unscaled time have passed.
    void TickFor(float seconds, float deltaTime = 1.0f / 60.0f);

    void Quit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }

private:
    void RunFixedSteps();
    template <typename Hook>
    void RunPhase(FramePhase phase, Hook hook);

    using SystemList = std::vector<IFrameSystem*>;

    std::unique_ptr<RoutineScheduler> _routines;
    std::unique_ptr<TaskScheduler> _tasks;
    std::unique_ptr<SceneManager> _scenes;
    // One list per phase; a removed system leaves a null until the phase's pass is over.
    std::array<SystemList, FRAME_PHASE_COUNT> _systems;
    int _runningPhases = 0;
    double _fixedAccumulator = 0;
    bool _quitRequested = false;
};

} // namespace Engine

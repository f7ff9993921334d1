#pragma once
#include "engine/Core/FrameSystem.h"
#include "engine/Core/FrameSystems.h"
#include "engine/Scene/World.h"

namespace Engine {

// The frame loop, and nothing else: it owns the world (scenes, routines, tasks) and steps it with
// the systems that joined it. Tests make their own application and step it with `Tick`; the
// desktop host ticks it with the measured frame time. Each frame, in this order:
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
// only in the phases it joined. A steady frame allocates nothing on the heap. Nothing below the
// loop reaches it: components reach their world through their scene, and systems are handed to
// the loop by their owner.
class Application {
public:
    /// How many fixed steps one frame may take; a longer frame drops the rest.
    static constexpr int MAX_FIXED_STEPS_PER_FRAME = 8;

    /// A fresh loop with an empty world; the game's time starts again from 0.
    /// @warning Only one application (one world) may exist at a time: a second throws
    /// `std::logic_error`.
    Application();
    /// Tears the world down (every destroy hook runs), then lets its systems go.
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// The world the loop steps.
    World& GetWorld() { return _world; }
    /// The world's scenes.
    SceneManager& Scenes() { return _world.Scenes(); }
    /// The world's routines.
    RoutineScheduler& Routines() { return _world.Routines(); }
    /// The world's delayed tasks.
    TaskScheduler& Tasks() { return _world.Tasks(); }

    /// Joins a system to the loop for the phases it declares (`IFrameSystem::Phases`).
    void AddSystem(IFrameSystem& system) { _systems.Add(system, system.Phases()); }
    /// Joins a system to the loop for `phases` only; systems of one phase run in the order they
    /// joined. A system joined during a phase runs from the next one.
    /// @warning Systems are not owned (a destroyed one leaves by itself). Joining twice makes its
    /// hooks run twice.
    void AddSystem(IFrameSystem& system, FramePhases phases) { _systems.Add(system, phases); }
    /// Takes a system out of every phase; safe from inside any hook.
    void RemoveSystem(IFrameSystem& system) { _systems.Remove(system); }
    /// Whether the system takes part in `phase`.
    bool HasSystem(const IFrameSystem& system, FramePhase phase) const { return _systems.Has(system, phase); }

    /// Steps one frame of `deltaTime` unscaled seconds.
    /// @warning Not re-entrant: a hook, routine or task must not tick the loop it runs in.
    void Tick(float deltaTime);
    /// Steps frames of `deltaTime` until `seconds` of unscaled time have passed.
    void TickFor(float seconds, float deltaTime = 1.0f / 60.0f);

    /// Asks the host to stop after this frame.
    void Quit() { _quitRequested = true; }
    /// Whether something asked to quit.
    bool QuitRequested() const { return _quitRequested; }

private:
    void RunFixedSteps();

    // Declared before the world: the world (and every destroy hook) goes first, then the lists.
    FrameSystems _systems;
    World _world;
    double _fixedAccumulator = 0;
    bool _quitRequested = false;
};

} // namespace Engine

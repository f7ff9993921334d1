#pragma once
#include "engine/App/FrameSystem.h"
#include "engine/Routines/RoutineScheduler.h"
#include "engine/Scene/SceneManager.h"
#include "engine/Tasks/TaskScheduler.h"

#include <memory>
#include <vector>

namespace Engine {

// The frame loop. One application exists at a time; tests make their own and step it with
// `Tick`. Each frame: input → fixed steps (0.02 s of scaled time each, from an accumulator) →
// Update → delayed tasks → routines → LateUpdate → tweens → drawing → end-of-frame waits →
// deferred destruction. Scene loads advance at the start of a frame.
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

    // Systems are not owned; they must outlive the application or be removed first.
    void AddSystem(IFrameSystem& system);
    void RemoveSystem(IFrameSystem& system);

    // Steps one frame of `deltaTime` unscaled seconds.
    void Tick(float deltaTime);
    // Steps frames of `deltaTime` until `seconds` of unscaled time have passed.
    void TickFor(float seconds, float deltaTime = 1.0f / 60.0f);

    void Quit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }

private:
    void RunFixedSteps();
    template <typename Hook>
    void ForEachSystem(Hook hook);

    std::unique_ptr<RoutineScheduler> _routines;
    std::unique_ptr<TaskScheduler> _tasks;
    std::unique_ptr<SceneManager> _scenes;
    std::vector<IFrameSystem*> _systems;
    double _fixedAccumulator = 0;
    bool _quitRequested = false;
};

} // namespace Engine

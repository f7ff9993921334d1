#pragma once
#include "engine/Tasks/Delay.h"

#include <coroutine>
#include <vector>

namespace Engine {

// Holds the tasks that wait on a delay and resumes them in the frame loop's update phase. The
// world owns the one scheduler; `co_await Delay(...)` finds it through `Current()`.
class TaskScheduler {
public:
    /// Becomes the scheduler that delays wait on, until it is destroyed.
    TaskScheduler();
    /// Drops every waiting task; the scheduler made before it (if any) serves delays again.
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    /// The scheduler that `Delay` and `DelayRealtime` wait on, or null when none exists.
    static TaskScheduler* Current();

    /// Makes `waiter` wait on `delay` from now.
    void Add(const DelayAwaiter& delay, std::coroutine_handle<> waiter);
    /// The frame loop's step: resumes every task whose delay is over or cancelled.
    /// @warning A resumed task runs inside this call; it may add new delays (they wait at least
    /// one frame) but must not clear or destroy the scheduler.
    void StepFrame();
    /// Drops every waiting task (with the tasks awaiting them).
    void Clear();
    /// How many tasks wait.
    size_t Count() const { return _waiting.size(); }

private:
    struct Waiting {
        double Until;
        bool Realtime;
        long Frame;
        CancellationToken Token;
        std::coroutine_handle<> Handle;
    };
    std::vector<Waiting> _waiting;
    std::vector<std::coroutine_handle<>> _due;
    TaskScheduler* _previous = nullptr;
};

} // namespace Engine

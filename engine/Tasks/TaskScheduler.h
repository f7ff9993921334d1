#pragma once
#include "engine/Tasks/Delay.h"

#include <coroutine>
#include <vector>

namespace Engine {

// Holds the tasks that wait on a delay and resumes them in the frame loop's update phase.
class TaskScheduler {
public:
    ~TaskScheduler();
    void Add(const DelayAwaiter& delay, std::coroutine_handle<> waiter);
    void StepFrame();
    // Drops every waiting task (with the tasks awaiting them).
    void Clear();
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
};

} // namespace Engine

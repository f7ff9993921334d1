/*
 * Parks coroutines that await a delay. `DelayAwaiter::await_suspend` passes them to the current
 * scheduler, `Add` notes when each is due, and `StepFrame` collects the due ones and resumes them.
 */
#include "engine/Tasks/TaskScheduler.h"

#include "engine/Core/Time.h"

#include <stdexcept>

namespace Engine {

namespace {
TaskScheduler* g_current = nullptr;
}

void DelayAwaiter::await_suspend(std::coroutine_handle<> waiter) {
    TaskScheduler* scheduler = TaskScheduler::Current();
    if (!scheduler) throw std::logic_error("No task scheduler is running");
    scheduler->Add(*this, waiter);
}

TaskScheduler::TaskScheduler() : _previous(g_current) { g_current = this; }

TaskScheduler::~TaskScheduler() {
    // Destroys the waiting tasks while this scheduler is still in place.
    Clear();
    if (g_current == this) g_current = _previous;
}

TaskScheduler* TaskScheduler::Current() { return g_current; }

void TaskScheduler::Add(const DelayAwaiter& delay, std::coroutine_handle<> waiter) {
    double now = delay.Realtime ? Time::UnscaledTimeSinceStart() : Time::TimeSinceStart();
    // At 2.0 seconds a delay of 500 ms is due at 2.5. The frame number keeps even a zero delay
    // from ending in the frame that began it.
    _waiting.push_back({now + delay.Milliseconds / 1000.0, delay.Realtime, Time::FrameCount(), delay.Token, waiter});
}

void TaskScheduler::StepFrame() {
    constexpr double TIME_EPSILON = 1e-6;
    // Kept from frame to frame: a frame in which a delay ends allocates nothing.
    std::vector<std::coroutine_handle<>>& due = _due;
    due.clear();
    for (auto it = _waiting.begin(); it != _waiting.end();) {
        double now = it->Realtime ? Time::UnscaledTimeSinceStart() : Time::TimeSinceStart();
        bool elapsed = it->Frame < Time::FrameCount() && now + TIME_EPSILON >= it->Until;
        // Cancellation needs neither time nor a new frame, so it works while game time stands
        // still; `await_resume` then throws.
        if (elapsed || it->Token.IsCancellationRequested()) {
            due.push_back(it->Handle);
            it = _waiting.erase(it);
        } else {
            ++it;
        }
    }
    // Resumed after the scan: a resumed task may add new delays.
    for (size_t i = 0; i < due.size(); ++i) due[i].resume();
    due.clear();
}

void TaskScheduler::Clear() {
    // Emptied before anything is destroyed, so destructors that run here do not change the list
    // being walked. Each promise takes its own waiters along.
    auto waiting = std::move(_waiting);
    _waiting.clear();
    for (auto& entry : waiting) entry.Handle.destroy();
}

} // namespace Engine

#pragma once
#include "engine/Tasks/Task.h"

#include <coroutine>
#include <memory>

namespace Engine {

// Cancellation shared between a source and the delays that listen to it.
class CancellationToken {
public:
    /// A token that is never cancelled.
    CancellationToken() = default;
    /// Whether its source was cancelled.
    bool IsCancellationRequested() const { return _flag && *_flag; }

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<bool> flag) : _flag(std::move(flag)) {}
    std::shared_ptr<bool> _flag;
};

// Cancels the delays that listen to its tokens.
class CancellationTokenSource {
public:
    /// A token that reads this source.
    CancellationToken Token() const { return CancellationToken(_flag); }
    /// Cancels every token of this source; their delays end at the loop's next task step.
    void Cancel() { *_flag = true; }
    /// Whether `Cancel` was called.
    bool IsCancellationRequested() const { return *_flag; }

private:
    std::shared_ptr<bool> _flag = std::make_shared<bool>(false);
};

// `co_await Delay(ms)` inside a task: resumes in the frame loop's update phase once that many
// milliseconds of scaled game time have passed (none pass while the time scale is 0).
// `DelayRealtime` counts unscaled time. A cancelled delay throws `OperationCanceled`. The delay
// waits on the task scheduler that exists (`TaskScheduler::Current`, the world's).
struct DelayAwaiter {
    /// How long to wait.
    double Milliseconds;
    /// Unscaled time instead of game time.
    bool Realtime;
    /// Ends the wait early, with `OperationCanceled`.
    CancellationToken Token;

    /// Always waits at least one frame.
    bool await_ready() const noexcept { return false; }
    /// Hands the waiting task to the scheduler.
    /// @warning Throws `std::logic_error` when no task scheduler exists (no world).
    void await_suspend(std::coroutine_handle<> waiter);
    /// Throws `OperationCanceled` when the token was cancelled.
    void await_resume() const {
        if (Token.IsCancellationRequested()) throw OperationCanceled();
    }
};

/// Waits `milliseconds` of scaled game time.
inline DelayAwaiter Delay(double milliseconds, CancellationToken token = {}) { return {milliseconds, false, token}; }
/// Waits `milliseconds` of unscaled time.
inline DelayAwaiter DelayRealtime(double milliseconds, CancellationToken token = {}) { return {milliseconds, true, token}; }

} // namespace Engine

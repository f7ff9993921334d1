#pragma once
#include "engine/Tasks/Task.h"

#include <coroutine>
#include <memory>

namespace Engine {

// Cancellation shared between a source and the delays that listen to it.
class CancellationToken {
public:
    CancellationToken() = default;
    bool IsCancellationRequested() const { return _flag && *_flag; }

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<bool> flag) : _flag(std::move(flag)) {}
    std::shared_ptr<bool> _flag;
};

class CancellationTokenSource {
public:
    CancellationToken Token() const { return CancellationToken(_flag); }
    void Cancel() { *_flag = true; }
    bool IsCancellationRequested() const { return *_flag; }

private:
    std::shared_ptr<bool> _flag = std::make_shared<bool>(false);
};

// `co_await Delay(ms)` inside a task: resumes in the frame loop's update phase once that many
// milliseconds of scaled game time have passed (none pass while the time scale is 0).
// `DelayRealtime` counts unscaled time. A cancelled delay throws `OperationCanceled`.
struct DelayAwaiter {
    double Milliseconds;
    bool Realtime;
    CancellationToken Token;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiter);
    void await_resume() const {
        if (Token.IsCancellationRequested()) throw OperationCanceled();
    }
};

inline DelayAwaiter Delay(double milliseconds, CancellationToken token = {}) { return {milliseconds, false, token}; }
inline DelayAwaiter DelayRealtime(double milliseconds, CancellationToken token = {}) { return {milliseconds, true, token}; }

} // namespace Engine

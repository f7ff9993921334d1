#pragma once
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>
#include <variant>

namespace Engine {

// Waits a routine can `co_await`.
struct NextFrame {};                       // resume next frame, after the updates
struct EndOfFrame {};                      // resume at the end of this frame, after drawing
struct WaitForSeconds { float Seconds; };  // scaled game time; stands still at time scale 0
struct WaitForSecondsRealtime { float Seconds; };
struct WaitUntil { std::function<bool()> Condition; };

class Routine;

// Identifies a started routine; stale handles are ignored.
struct RoutineHandle {
    std::uint64_t Id = 0;
    explicit operator bool() const { return Id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// A frame-stepped routine: a C++20 coroutine returning `Routine`. It runs on the scheduler,
// either owned by a component (it ends with its object) or on the project-wide runner.
// `co_await` another `Routine` to run it nested: its first step runs at once and the caller
// resumes when it ends.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct Wait {
        enum class Kind { None, NextFrame, EndOfFrame, Seconds, Realtime, Until, Nested } Type = Kind::None;
        double Until = 0;          // target time for the timed waits
        long Frame = 0;            // frame the wait began in
        std::function<bool()> Condition;
        Handle Child;
    };

    struct promise_type {
        Wait CurrentWait;
        std::exception_ptr Error;

        /// Frames come from a pool of blocks kept per size: a routine started again (a reload, a
        /// timed effect) touches the heap only while the pool first fills.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { Error = std::current_exception(); }

        struct WaitAwaiter {
            bool await_ready() const noexcept { return false; }
            void await_suspend(Handle) const noexcept {}
            void await_resume() const noexcept {}
        };

        WaitAwaiter await_transform(NextFrame);
        WaitAwaiter await_transform(EndOfFrame);
        WaitAwaiter await_transform(WaitForSeconds wait);
        WaitAwaiter await_transform(WaitForSecondsRealtime wait);
        WaitAwaiter await_transform(WaitUntil wait);
        WaitAwaiter await_transform(Routine&& nested);
        WaitAwaiter await_transform(Routine& nested) { return await_transform(std::move(nested)); }
    };

    Routine() = default;
    explicit Routine(Handle handle) : _handle(handle) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(_handle); }
    // Hands the coroutine over; the caller now owns its frame.
    Handle Release() { return std::exchange(_handle, {}); }

private:
    void Reset() {
        if (_handle) _handle.destroy();
        _handle = {};
    }
    Handle _handle;
};

} // namespace Engine

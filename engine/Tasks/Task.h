/*
 * Implements coroutine tasks whose outcome lives in a `TaskState` shared by the `Task` and its
 * promise, so it outlasts the coroutine frame. A task runs in its caller until it first suspends.
 * Awaiting an unfinished one stores the waiter as its continuation; when the task ends,
 * `FinalAwaiter` frees the frame and resumes that waiter. A frame destroyed early destroys its
 * waiter instead.
 */
#pragma once
#include "engine/Core/Log.h"

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

namespace Engine {

// Raised inside a task whose delay was cancelled; a task that ends with it ends quietly.
struct OperationCanceled : std::runtime_error {
    OperationCanceled() : std::runtime_error("The operation was canceled.") {}
};

namespace Detail {

template <typename T>
struct TaskState {
    std::optional<T> Value;
    std::exception_ptr Error;
    bool Done = false;
    // Room for one waiter: a second await on an unfinished task would replace the first.
    std::coroutine_handle<> Continuation;
};

template <>
struct TaskState<void> {
    std::exception_ptr Error;
    bool Done = false;
    std::coroutine_handle<> Continuation;
};

void ReportUnobserved(const std::exception_ptr& error);

template <typename T, typename Derived>
struct TaskPromiseBase {
    std::shared_ptr<TaskState<T>> State = std::make_shared<TaskState<T>>();

    std::suspend_never initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <typename Promise>
        void await_suspend(std::coroutine_handle<Promise> handle) const noexcept {
            // Destroying the handle frees the promise and this awaiter too, so everything needed
            // afterwards is copied to locals first.
            auto state = handle.promise().State;
            auto continuation = std::exchange(state->Continuation, {});
            // Set before the frame goes, so that `~TaskPromiseBase` sees a finished task and skips
            // its teardown.
            state->Done = true;
            handle.destroy();
            // Whether anyone waits is judged at this moment, so an error raised before the first
            // suspension is reported here even if the caller awaits the task afterwards.
            if (state->Error && !continuation) ReportUnobserved(state->Error);
            // The waiter runs inside this call, after the finished frame is gone, and reads the
            // outcome from the shared state.
            if (continuation) continuation.resume();
        }
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() { State->Error = std::current_exception(); }

    // This runs up the chain: if A awaits B and B's frame is destroyed while B waits on a delay,
    // A's frame is destroyed here, and A's promise does the same for its own waiter.
    ~TaskPromiseBase() {
        // A task torn down before it finished takes the tasks waiting on it with it.
        if (!State->Done) {
            State->Done = true;
            if (auto continuation = std::exchange(State->Continuation, {})) continuation.destroy();
        }
    }
};

} // namespace Detail

// A frame-loop task: an eagerly started C++20 coroutine that others may `co_await`. A task
// whose error nobody awaits logs it at error level.
template <typename T = void>
class Task {
public:
    using State = Detail::TaskState<T>;

    struct promise_type : Detail::TaskPromiseBase<T, promise_type> {
        // Called before the body starts, so the task shares the state even when the body finishes
        // at once.
        Task get_return_object() { return Task(this->State); }
        template <typename U>
        void return_value(U&& value) { this->State->Value = std::forward<U>(value); }
    };

    Task() = default;
    explicit Task(std::shared_ptr<State> state) : _state(std::move(state)) {}

    bool IsCompleted() const { return !_state || _state->Done; }
    bool IsFaulted() const { return _state && _state->Error; }
    const std::shared_ptr<State>& GetState() const { return _state; }

    // A finished task must not suspend its waiter, since nothing would resume it.
    bool await_ready() const noexcept { return IsCompleted(); }
    void await_suspend(std::coroutine_handle<> waiter) { _state->Continuation = waiter; }
    T await_resume() {
        if (_state->Error) std::rethrow_exception(_state->Error);
        // Moves the value out, so a second await would find it moved from.
        return std::move(*_state->Value);
    }

private:
    std::shared_ptr<State> _state;
};

template <>
class Task<void> {
public:
    using State = Detail::TaskState<void>;

    struct promise_type : Detail::TaskPromiseBase<void, promise_type> {
        Task get_return_object() { return Task(this->State); }
        void return_void() {}
    };

    Task() = default;
    explicit Task(std::shared_ptr<State> state) : _state(std::move(state)) {}

    bool IsCompleted() const { return !_state || _state->Done; }
    bool IsFaulted() const { return _state && _state->Error; }

    bool await_ready() const noexcept { return IsCompleted(); }
    void await_suspend(std::coroutine_handle<> waiter) { _state->Continuation = waiter; }
    void await_resume() {
        // A task without state, as from `CompletedTask`, counts as completed and has no error to
        // rethrow.
        if (_state && _state->Error) std::rethrow_exception(_state->Error);
    }

    static Task CompletedTask() { return Task(); }

private:
    std::shared_ptr<State> _state;
};

} // namespace Engine

#pragma once
#include <coroutine>
#include <memory>
#include <optional>
#include <utility>

namespace Engine {

// A one-shot result handed from one place to whoever awaits it. Only the first `TrySetResult`
// counts; awaiting after it has been set resumes at once.
template <typename T>
class CompletionSource {
    struct State {
        std::optional<T> Value;
        std::coroutine_handle<> Waiter;
        ~State() {
            // Nobody will ever answer: the waiting task goes with the source.
            if (Waiter) std::exchange(Waiter, {}).destroy();
        }
    };

public:
    class Awaitable {
    public:
        explicit Awaitable(std::shared_ptr<State> state) : _strong(std::move(state)) {}
        bool await_ready() const noexcept { return _strong->Value.has_value(); }
        void await_suspend(std::coroutine_handle<> waiter) {
            // While suspended only the source keeps the state, so that a source that is dropped
            // unanswered can take the waiting task down with it.
            _strong->Waiter = waiter;
            _weak = _strong;
            _strong.reset();
        }
        T await_resume() {
            auto state = _strong ? _strong : _weak.lock();
            return *state->Value;
        }

    private:
        std::shared_ptr<State> _strong;
        std::weak_ptr<State> _weak;
    };

    bool TrySetResult(T value) {
        if (_state->Value) return false;
        _state->Value = std::move(value);
        if (auto waiter = std::exchange(_state->Waiter, {})) waiter.resume();
        return true;
    }

    bool IsCompleted() const { return _state->Value.has_value(); }
    Awaitable GetTask() const { return Awaitable(_state); }

private:
    std::shared_ptr<State> _state = std::make_shared<State>();
};

} // namespace Engine

#include "engine/Routines/Routine.h"

#include "engine/Core/Time.h"

namespace Engine {

using Awaiter = Routine::promise_type::WaitAwaiter;

namespace {
Routine::Wait MakeWait(Routine::Wait::Kind kind) {
    Routine::Wait wait;
    wait.Type = kind;
    wait.Frame = Time::FrameCount();
    return wait;
}
} // namespace

Awaiter Routine::promise_type::await_transform(NextFrame) {
    CurrentWait = MakeWait(Wait::Kind::NextFrame);
    return {};
}

Awaiter Routine::promise_type::await_transform(EndOfFrame) {
    CurrentWait = MakeWait(Wait::Kind::EndOfFrame);
    return {};
}

Awaiter Routine::promise_type::await_transform(WaitForSeconds wait) {
    CurrentWait = MakeWait(Wait::Kind::Seconds);
    CurrentWait.Until = Time::TimeSinceStart() + wait.Seconds;
    return {};
}

Awaiter Routine::promise_type::await_transform(WaitForSecondsRealtime wait) {
    CurrentWait = MakeWait(Wait::Kind::Realtime);
    CurrentWait.Until = Time::UnscaledTimeSinceStart() + wait.Seconds;
    return {};
}

Awaiter Routine::promise_type::await_transform(WaitUntil wait) {
    CurrentWait = MakeWait(Wait::Kind::Until);
    CurrentWait.Condition = std::move(wait.Condition);
    return {};
}

Awaiter Routine::promise_type::await_transform(Routine&& nested) {
    CurrentWait = MakeWait(Wait::Kind::Nested);
    CurrentWait.Child = nested.Release();
    return {};
}

} // namespace Engine

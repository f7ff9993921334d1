#include "engine/Tween/TweenSequence.h"

#include "engine/Core/Guard.h"
#include "engine/Core/Log.h"

#include <algorithm>

namespace Engine {

TweenSequence::TweenSequence() { EaseType = Ease::Linear; }

void TweenSequence::Append(std::shared_ptr<Tween> tween) {
    if (!Accept(tween)) return;
    double start = Length();
    _lastTweenStart = start;
    Place({start, std::move(tween), {}});
}

void TweenSequence::Join(std::shared_ptr<Tween> tween) {
    if (!Accept(tween)) return;
    Place({_lastTweenStart, std::move(tween), {}});
}

void TweenSequence::Insert(float time, std::shared_ptr<Tween> tween) {
    if (!Accept(tween)) return;
    _lastTweenStart = std::max(0.0f, time);
    Place({_lastTweenStart, std::move(tween), {}});
}

void TweenSequence::AppendInterval(float seconds) { _intervalEnd = Length() + std::max(0.0f, seconds); }

void TweenSequence::AppendCallback(std::function<void()> callback) {
    Place({Length(), nullptr, std::move(callback)});
}

float TweenSequence::Length() const {
    double end = _intervalEnd;
    for (const Item& item : _items) {
        if (item.Child) end = std::max(end, item.Time + item.Child->FullDuration());
        else end = std::max(end, item.Time);
    }
    return static_cast<float>(end);
}

bool TweenSequence::Accept(const std::shared_ptr<Tween>& tween) {
    if (!tween || tween.get() == this || tween->IsNested() || tween->IsKilled()) {
        Log::Warning("Tween sequence: a tween that is gone, nested already or the sequence itself is not placed");
        return false;
    }
    if (tween->Loops < 0) {
        // An endless tween would make the sequence endless before its later items.
        Log::Warning("Tween sequence: a tween with endless loops plays them once inside a sequence");
        tween->Loops = 1;
    }
    tween->MarkNested();
    return true;
}

void TweenSequence::Place(Item item) {
    auto at = std::upper_bound(_items.begin(), _items.end(), item.Time,
                               [](double time, const Item& other) { return time < other.Time; });
    _items.insert(at, std::move(item));
}

void TweenSequence::Render(std::int64_t loop, float easedFraction) {
    double length = Length();
    double target = std::clamp(static_cast<double>(easedFraction), 0.0, 1.0) * length;
    // Moved back across loops (a yoyo around this sequence): the children are placed by absolute
    // time below, so only the callbacks of the loops skipped over are not replayed.
    if (loop < _loop) _loop = loop;
    // Finish every loop passed since the last frame, so that its callbacks run in turn.
    while (_loop < loop) {
        MoveTo(IsBackwardLoop(_loop) ? 0 : length);
        if (IsKilled()) return;
        ++_loop;
        if (Loop == LoopType::Restart) {
            RewindChildren();
            _position = 0;
            _includeStart = true;
        }
    }
    MoveTo(target);
}

void TweenSequence::MoveTo(double to) {
    double from = _position;
    bool forward = to >= from;
    // Items may be placed while the sequence runs (from a callback), so walk by index.
    for (std::size_t step = 0; step < _items.size(); ++step) {
        std::size_t index = forward ? step : _items.size() - 1 - step;
        Item& item = _items[index];
        if (item.Child) {
            MoveChild(item, to);
        } else if (item.Callback && Crosses(item.Time, from, to)) {
            auto callback = item.Callback;
            Contain("tween sequence callback", callback);
        }
        if (IsKilled()) return;
    }
    _position = to;
    _includeStart = false;
}

void TweenSequence::MoveChild(Item& item, double to) {
    auto child = item.Child; // a callback of the child may clear the sequence
    if (child->IsKilled()) return;
    // A tween the sequence has not reached yet keeps its value untouched.
    if (!child->IsStarted() && to < item.Time) return;
    double local = std::clamp(to - item.Time, 0.0, child->FullDuration());
    if (child->IsStarted() && child->Elapsed() == local) return;
    child->GoTo(local);
}

bool TweenSequence::Crosses(double time, double from, double to) const {
    if (to >= from) return (_includeStart ? time >= from : time > from) && time <= to;
    return time < from && time >= to;
}

void TweenSequence::RewindChildren() {
    // Latest first, so that the earliest tween of a shared value leaves its start value.
    for (auto it = _items.rbegin(); it != _items.rend(); ++it) {
        if (it->Child) it->Child->Rewind();
    }
}

void TweenSequence::Rewind() {
    if (!IsStarted() || IsKilled()) return;
    RewindChildren();
    _position = 0;
    _loop = 0;
    _includeStart = true;
    ResetClock();
}

int TweenSequence::KillTarget(const void* target) {
    if (IsKilled()) return 0;
    if (Tween::KillTarget(target) > 0) return 1;
    int killed = 0;
    for (const Item& item : _items) {
        if (item.Child) killed += item.Child->KillTarget(target);
    }
    return killed;
}

} // namespace Engine

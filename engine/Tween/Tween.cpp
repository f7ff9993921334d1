#include "engine/Tween/Tween.h"

#include "engine/Core/Guard.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

namespace {
// Frame times add up in floats; a tween of 0.5 s stepped 30 times at 1/60 s must still end.
constexpr double END_TOLERANCE = 1e-5;
} // namespace

void Tween::SetAnchor(const Object& anchor) {
    _anchor = ObjectRef<const Object>(&anchor);
    _anchored = true;
}

double Tween::FullDuration() const {
    if (Loops < 0) return std::numeric_limits<double>::infinity();
    return Delay + static_cast<double>(Length()) * PlayedLoops();
}

void Tween::GoTo(double elapsed) {
    if (_killed) return;
    if (AnchorLost()) {
        _killed = true;
        return;
    }
    _elapsed = std::max(0.0, elapsed);
    if (_elapsed < Delay) {
        // Only a sequence moves a tween back before its delay; it then shows its start.
        if (_started) RenderGuarded(0, 0);
        _complete = false;
        return;
    }
    if (!_started) {
        _started = true;
        if (!Contain("tween start", [&] { Start(); })) {
            _killed = true;
            return;
        }
    }

    double local = _elapsed - Delay;
    double length = Length();
    bool endless = Loops < 0;
    std::int64_t loop = 0;
    double fraction = 1;
    bool finished = false;
    if (length <= 0) {
        // Nothing to wait for: even an endless loop of no length ends at once instead of spinning.
        finished = true;
        loop = endless ? 0 : PlayedLoops() - 1;
    } else if (!endless && local + END_TOLERANCE >= length * PlayedLoops()) {
        finished = true;
        loop = PlayedLoops() - 1;
    } else {
        loop = static_cast<std::int64_t>(std::floor(local / length));
        fraction = std::clamp((local - static_cast<double>(loop) * length) / length, 0.0, 1.0);
    }
    if (Loop == LoopType::Yoyo && loop % 2 == 1) fraction = 1 - fraction;
    RenderGuarded(loop, static_cast<float>(fraction));
    FinishIfDone(finished);
}

void Tween::Rewind() {
    if (!_started || _killed) return;
    ResetClock();
    RenderGuarded(0, 0);
}

int Tween::KillTarget(const void* target) {
    if (_killed || target == nullptr || Target != target) return 0;
    _killed = true;
    return 1;
}

void Tween::RenderGuarded(std::int64_t loop, float fraction) {
    if (AnchorLost()) {
        _killed = true;
        return;
    }
    float eased = EaseValue(EaseType, fraction);
    // A writer that throws ends this tween, never the frame.
    if (!Contain("tween", [&] { Render(loop, eased); })) _killed = true;
}

void Tween::FinishIfDone(bool finished) {
    if (_killed) return;
    if (!finished) {
        _complete = false;
        return;
    }
    if (_complete) return;
    _complete = true;
    // A copy: the callback may replace itself or kill the tween while it runs.
    if (auto callback = Completed) Contain("tween completion", callback);
}

} // namespace Engine

#pragma once

namespace Engine {

/// The easing curves tweens offer. Every curve maps 0 to 0 and 1 to 1; OutBack overshoots past 1
/// on the way, so a value tweened with it briefly goes beyond its end value.
enum class Ease {
    Linear,
    OutQuad,   // the default: quick start, gentle stop
    InOutQuad,
    InOutSine,
    OutBack
};

/// The eased fraction at `t` (0 to 1) along `ease`.
float EaseValue(Ease ease, float t);

} // namespace Engine

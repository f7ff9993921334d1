#include "engine/Tween/Ease.h"

#include <cmath>

namespace Engine {

namespace {
constexpr float PI = 3.14159265358979f;
// How far OutBack swings past its end: the usual value, about a tenth of the distance.
constexpr float BACK_OVERSHOOT = 1.70158f;
} // namespace

float EaseValue(Ease ease, float t) {
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::OutQuad: return t * (2 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - (2 - 2 * t) * (2 - 2 * t) / 2;
    case Ease::InOutSine: return -(std::cos(PI * t) - 1) / 2;
    case Ease::OutBack: {
        float s = t - 1;
        return s * s * ((BACK_OVERSHOOT + 1) * s + BACK_OVERSHOOT) + 1;
    }
    }
    return t;
}

} // namespace Engine

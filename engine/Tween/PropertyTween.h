#pragma once
#include "engine/Tween/Tween.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <functional>
#include <utility>

namespace Engine {

/// The value between `from` and `to` at `t`; `t` may leave 0..1 for overshooting easings.
inline float TweenLerp(float from, float to, float t) { return from + (to - from) * t; }
inline glm::vec2 TweenLerp(const glm::vec2& from, const glm::vec2& to, float t) { return from + (to - from) * t; }
inline glm::vec3 TweenLerp(const glm::vec3& from, const glm::vec3& to, float t) { return from + (to - from) * t; }
inline glm::vec4 TweenLerp(const glm::vec4& from, const glm::vec4& to, float t) { return from + (to - from) * t; }
/// Rotations turn the short way round.
inline glm::quat TweenLerp(const glm::quat& from, const glm::quat& to, float t) { return glm::slerp(from, to, t); }

// Tweens a value read through `getter` and written through `setter` to `end`. The start value is
// read when the tween starts (after its delay), so a tween begins wherever the value stands then.
template <typename T>
class PropertyTween : public Tween {
public:
    /// A tween of `duration` seconds (negative is 0) towards `end`; a null getter starts from
    /// `end`, a null setter writes nothing.
    PropertyTween(std::function<T()> getter, std::function<void(T)> setter, T end, float duration)
        : _getter(std::move(getter)), _setter(std::move(setter)), _end(std::move(end)),
          _duration(std::max(0.0f, duration)), _start(_end) {}

    /// Seconds of one loop.
    float Length() const override { return _duration; }
    /// The value it ends at.
    const T& EndValue() const { return _end; }
    /// A new end and length (negative is 0), for its next replay (`Tweens::Replay`).
    void Retarget(T end, float duration) {
        _end = std::move(end);
        _duration = std::max(0.0f, duration);
    }

protected:
    void Start() override {
        if (_getter) _start = _getter();
    }

    void Render(std::int64_t, float easedFraction) override {
        if (_setter) _setter(TweenLerp(_start, _end, easedFraction));
    }

private:
    std::function<T()> _getter;
    std::function<void(T)> _setter;
    T _end;
    float _duration;
    T _start;
};

} // namespace Engine

#pragma once
#include "engine/Json/Json.h"

#include <vector>

namespace Services {

// An editable float-to-float curve: keys of (time, value) in rising time, read by straight lines
// between neighbouring keys and held flat before the first and after the last key.
//   FloatCurve rise = FloatCurve::Linear(0, 0, 1, 1);
//   rise.Evaluate(0.25f); // 0.25
class FloatCurve {
public:
    struct Key {
        float Time = 0;
        float Value = 0;
    };

    FloatCurve() = default;
    // Keys out of order are sorted by time.
    explicit FloatCurve(std::vector<Key> keys);
    // A straight line from (startTime, startValue) to (endTime, endValue).
    static FloatCurve Linear(float startTime, float startValue, float endTime, float endValue);
    // The same value everywhere.
    static FloatCurve Constant(float value);

    // The curve's value at `time`; 0 for a curve without keys.
    float Evaluate(float time) const;
    const std::vector<Key>& Keys() const { return _keys; }

private:
    std::vector<Key> _keys;
};

// A curve as data: its keys, [[time, value], ...], each number finite.
// @warning Throws Engine::JsonError for anything else.
void FromJson(const Engine::Json& json, FloatCurve& curve);

} // namespace Services

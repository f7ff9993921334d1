/*
 * Keeps keys sorted by time from construction on, which the binary search in Evaluate relies on.
 * Linear, Constant and FromJson all build their curves through the sorting constructor.
 */
#include "Services/FloatCurve.h"

#include "engine/Json/JsonFields.h"

#include <algorithm>

namespace Services {

FloatCurve::FloatCurve(std::vector<Key> keys) : _keys(std::move(keys)) {
    // A stable sort keeps keys of equal time in their given order, which matters for steps: with
    // (0, 0), (1, 0), (1, 5), (2, 5), time 1 reads 5, the later of the two.
    std::stable_sort(_keys.begin(), _keys.end(), [](const Key& a, const Key& b) { return a.Time < b.Time; });
}

FloatCurve FloatCurve::Linear(float startTime, float startValue, float endTime, float endValue) {
    return FloatCurve({{startTime, startValue}, {endTime, endValue}});
}

FloatCurve FloatCurve::Constant(float value) { return FloatCurve({{0, value}}); }

float FloatCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0;
    if (time <= _keys.front().Time) return _keys.front().Value;
    if (time >= _keys.back().Time) return _keys.back().Value;
    // The checks above leave a time strictly between the first and last key, so this finds neither
    // the beginning nor the end, and the key before it exists.
    auto after = std::upper_bound(_keys.begin(), _keys.end(), time,
                                  [](float at, const Key& key) { return at < key.Time; });
    const Key& next = *after;
    const Key& previous = *(after - 1);
    float span = next.Time - previous.Time;
    if (span <= 0) return next.Value;
    // Between (0, 10) and (4, 20), time 1 gives 10 + 10 * 1 / 4 = 12.5.
    return previous.Value + (next.Value - previous.Value) * (time - previous.Time) / span;
}

void FromJson(const Engine::Json& json, FloatCurve& curve) {
    if (!json.is_array()) throw Engine::JsonError("keys of [time, value] expected");
    std::vector<FloatCurve::Key> keys;
    for (const auto& key : json) {
        if (!key.is_array() || key.size() != 2) throw Engine::JsonError("keys of [time, value] expected");
        keys.push_back({Engine::JsonFields::Number(key[0]), Engine::JsonFields::Number(key[1])});
    }
    // Assigned once all keys are read, so a malformed key throws and leaves the curve as it was.
    // An empty array is accepted and gives a curve without keys.
    curve = FloatCurve(std::move(keys));
}

} // namespace Services

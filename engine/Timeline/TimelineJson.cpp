/*
 * Builds a Timeline from parsed JSON and refuses faulty data with a JsonError. TimelineJson::Read
 * takes the duration first, because signal times are checked against it, then runs each list
 * through ReadList, which calls one reader per element and puts the element's place in front of an
 * error from it. Lists nest the same way, so a bad key inside a track is reported with both
 * places. Parameter keys and signals are sorted here, so the data may list them in any order.
 */
#include "engine/Timeline/TimelineJson.h"

#include "engine/Animation/AnimationJson.h"
#include "engine/Json/JsonFields.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>

namespace Engine {

namespace {

// Reads each element of the list `member` with `read`; a missing or null list is empty. An error
// names the element: "Signals[1]: Time: ...".
template <typename T, typename Reader>
std::vector<T> ReadList(const Json& object, std::string_view member, Reader read) {
    std::vector<T> items;
    const Json* list = JsonFields::Find(object, member);
    if (list == nullptr || list->is_null()) return items;
    if (!list->is_array()) throw JsonError(std::string(member) + ": not a list");
    items.reserve(list->size());
    for (std::size_t i = 0; i < list->size(); ++i) {
        items.push_back(JsonFields::Within(fmt::format("{}[{}]", member, i), [&] { return read((*list)[i]); }));
    }
    return items;
}

float ReadTime(const Json& object, std::string_view member, float max) {
    const Json& time = JsonFields::Required(object, member);
    return JsonFields::Within(member, [&] { return JsonFields::Number(time, 0, max); });
}

std::string ReadName(const Json& object, std::string_view member) {
    std::string name;
    if (!JsonFields::Read(object, member, name) || name.empty()) throw JsonError(std::string(member) + ": missing");
    return name;
}

ActiveSpan ReadSpan(const Json& json) {
    ActiveSpan span;
    span.Start = ReadTime(json, "Start", std::numeric_limits<float>::max());
    span.End = ReadTime(json, "End", std::numeric_limits<float>::max());
    // Equal times are refused too: a span covers Start up to but not including End, so one from 2
    // to 2 would never be on.
    if (span.End <= span.Start) throw JsonError(fmt::format("End: {} is not after the start {}", span.End, span.Start));
    return span;
}

ActivationTrack ReadActivation(const Json& json) {
    ActivationTrack track;
    // The result is ignored because a part may be left out; the path then stays empty and means
    // the player's own object.
    JsonFields::Read(json, "Part", track.Part);
    track.Spans = ReadList<ActiveSpan>(json, "Spans", ReadSpan);
    return track;
}

AnimationTrack ReadMove(const Json& json) {
    AnimationTrack track = AnimationJson::ReadTrack(json);
    // TimelinePlayer::Pose does nothing for other properties, so a track of one is refused at load
    // and not silently ignored at play.
    if (track.Property != AnimatedProperty::Offset && track.Property != AnimatedProperty::Scale &&
        track.Property != AnimatedProperty::Rotation) {
        throw JsonError("Property: a timeline moves an offset, a scale or a rotation");
    }
    for (const AnimationKey& key : track.Keys) {
        // Written as a negated comparison so that a NaN is refused along with negative times.
        if (!(key.Time >= 0)) throw JsonError(fmt::format("Keys: a time of {} is before the start", key.Time));
    }
    return track;
}

ParameterTrack ReadParameter(const Json& json) {
    ParameterTrack track;
    JsonFields::Read(json, "Part", track.Part);
    track.Parameter = ReadName(json, "Parameter");
    bool sawBool = false;
    bool sawNumber = false;
    track.Keys = ReadList<ParameterKey>(json, "Keys", [&](const Json& entry) {
        ParameterKey key;
        key.Time = ReadTime(entry, "Time", std::numeric_limits<float>::max());
        const Json& value = JsonFields::Required(entry, "Value");
        if (value.is_boolean()) {
            sawBool = true;
            key.Value = value.get<bool>() ? 1.0f : 0.0f;
        } else {
            sawNumber = true;
            key.Value = JsonFields::Within("Value", [&] { return JsonFields::Number(value); });
        }
        return key;
    });
    if (sawBool && sawNumber) throw JsonError("Keys: booleans and numbers mixed");
    // A track without keys sets neither flag and becomes Bool, which has no effect since KeyAt
    // then returns null.
    track.Type = sawNumber ? AnimatorParameterType::Float : AnimatorParameterType::Bool;
    // KeyAt uses a binary search and needs ascending times. Keys at equal times keep their order
    // in the data, and the last wins: with values 0 and then 1 both at time 2, KeyAt(2) gives the
    // 1.
    std::stable_sort(track.Keys.begin(), track.Keys.end(),
                     [](const ParameterKey& a, const ParameterKey& b) { return a.Time < b.Time; });
    return track;
}

} // namespace

Timeline TimelineJson::Read(const Json& json) {
    Timeline timeline;
    timeline.Duration = ReadTime(json, "Duration", std::numeric_limits<float>::max());
    timeline.Activations = ReadList<ActivationTrack>(json, "Activations", ReadActivation);
    timeline.Moves = ReadList<AnimationTrack>(json, "Moves", ReadMove);
    timeline.Parameters = ReadList<ParameterTrack>(json, "Parameters", ReadParameter);
    timeline.Signals = ReadList<TimelineSignal>(json, "Signals", [&](const Json& entry) {
        TimelineSignal signal;
        signal.Time = ReadTime(entry, "Time", timeline.Duration);
        signal.Name = ReadName(entry, "Name");
        return signal;
    });
    std::stable_sort(timeline.Signals.begin(), timeline.Signals.end(),
                     [](const TimelineSignal& a, const TimelineSignal& b) { return a.Time < b.Time; });
    return timeline;
}

} // namespace Engine

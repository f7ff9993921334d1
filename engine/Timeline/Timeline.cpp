#include "engine/Timeline/Timeline.h"

#include <algorithm>

namespace Engine {

bool ActivationTrack::ActiveAt(double time) const {
    return std::any_of(Spans.begin(), Spans.end(),
                       [time](const ActiveSpan& span) { return span.Start <= time && time < span.End; });
}

const ParameterKey* ParameterTrack::KeyAt(double time) const {
    // The first key later than `time`; the one before it is in force.
    auto next = std::upper_bound(Keys.begin(), Keys.end(), time,
                                 [](double t, const ParameterKey& key) { return t < key.Time; });
    return next == Keys.begin() ? nullptr : &*(next - 1);
}

} // namespace Engine

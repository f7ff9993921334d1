#pragma once
#include <chrono>
#include <string>
#include <string_view>

namespace Engine {

// Date-times as saved text: the ISO 8601 round-trip form in UTC, with seven fractional digits
// (100 ns steps): "2026-12-18T00:00:00.0000000Z".
class DateTimeText {
public:
    /// The clock's time points, as records keep them.
    using TimePoint = std::chrono::system_clock::time_point;

    /// The saved text of `time`; sub-100 ns parts are dropped (rounded toward the past).
    static std::string Format(TimePoint time);
    /// Reads "YYYY-MM-DDTHH:MM:SS", an optional fraction of 1 to 7 digits, then "Z", an offset
    /// "+HH:MM" / "-HH:MM" (turned into UTC), or nothing (taken as UTC).
    /// @warning Anything else throws JsonError, and so does a date-time outside the clock's range
    /// (TimePoint::min() to TimePoint::max(), about the years 1678 to 2261).
    static TimePoint Parse(std::string_view text);
};

} // namespace Engine

/*
 * Converts between clock time points and ISO 8601 text, working in 100 ns ticks in both
 * directions. Parse moves one shared position through the text from left to right; each helper
 * checks its piece, steps past it and leaves the position for the next. Any mismatch throws
 * JsonError quoting the whole text. Only once the text is used up are the date and time checked,
 * joined into one UTC instant and compared with the clock's range.
 */
#include "engine/Json/DateTimeText.h"

#include "engine/Json/Json.h"

#include <fmt/format.h>

namespace Engine {

namespace {

using namespace std::chrono;
using Ticks = duration<std::int64_t, std::ratio<1, 10'000'000>>;  // 100 ns

[[noreturn]] void Fail(std::string_view text) {
    throw JsonError(fmt::format("Not an ISO 8601 date-time: \"{}\"", text));
}

// Reads `count` decimal digits at `position`, moving past them.
int ReadDigits(std::string_view text, std::size_t& position, std::size_t count) {
    // The length is checked before any digit is read, so a text cut short fails here instead of
    // being read past its end.
    if (position + count > text.size()) Fail(text);
    int value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        char c = text[position + i];
        if (c < '0' || c > '9') Fail(text);
        value = value * 10 + (c - '0');
    }
    position += count;
    return value;
}

void Expect(std::string_view text, std::size_t& position, char expected) {
    if (position >= text.size() || text[position] != expected) Fail(text);
    ++position;
}

Ticks ReadFraction(std::string_view text, std::size_t& position) {
    if (position >= text.size() || text[position] != '.') return Ticks{0};
    ++position;
    std::int64_t ticks = 0;
    std::size_t digits = 0;
    while (position < text.size() && text[position] >= '0' && text[position] <= '9') {
        // An eighth digit is refused rather than rounded away.
        if (++digits > 7) Fail(text);
        ticks = ticks * 10 + (text[position++] - '0');
    }
    if (digits == 0) Fail(text);
    // Scales a short fraction up to ticks: ".5" gives 5, then six more zeros make 5000000, half a
    // second.
    for (; digits < 7; ++digits) ticks *= 10;
    return Ticks{ticks};
}

// The zone's offset from UTC: "Z" and no zone are 0.
minutes ReadOffset(std::string_view text, std::size_t& position) {
    if (position == text.size()) return minutes{0};
    char sign = text[position++];
    if (sign == 'Z') return minutes{0};
    if (sign != '+' && sign != '-') Fail(text);
    int hours = ReadDigits(text, position, 2);
    Expect(text, position, ':');
    int mins = ReadDigits(text, position, 2);
    if (hours > 14 || mins > 59) Fail(text);
    minutes offset = hours * 60min + minutes{mins};
    return sign == '-' ? -offset : offset;
}

} // namespace

std::string DateTimeText::Format(TimePoint time) {
    // In 100 ns steps: the midnight before the clock's first instant lies beyond the clock.
    time_point<system_clock, Ticks> ticks = floor<Ticks>(time);
    // Rounding down, not toward zero, keeps the time since midnight from going negative before
    // 1970: one tick before the epoch is 1969-12-31 at 23:59:59.9999999.
    sys_days day = floor<days>(ticks);
    year_month_day date{day};
    Ticks sinceMidnight = ticks - day;
    hh_mm_ss<Ticks> clock{sinceMidnight};
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}Z", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), clock.hours().count(),
                       clock.minutes().count(), clock.seconds().count(), clock.subseconds().count());
}

DateTimeText::TimePoint DateTimeText::Parse(std::string_view text) {
    std::size_t position = 0;
    int yearValue = ReadDigits(text, position, 4);
    Expect(text, position, '-');
    int monthValue = ReadDigits(text, position, 2);
    Expect(text, position, '-');
    int dayValue = ReadDigits(text, position, 2);
    Expect(text, position, 'T');
    int hourValue = ReadDigits(text, position, 2);
    Expect(text, position, ':');
    int minuteValue = ReadDigits(text, position, 2);
    Expect(text, position, ':');
    int secondValue = ReadDigits(text, position, 2);
    Ticks fraction = ReadFraction(text, position);
    // The offset is subtracted later to reach UTC, so 01:00 at +02:00 becomes 23:00 on the day
    // before.
    minutes offset = ReadOffset(text, position);
    // Text left over after the zone, such as a second "Z", is an error.
    if (position != text.size()) Fail(text);

    year_month_day date{year{yearValue}, month{static_cast<unsigned>(monthValue)}, day{static_cast<unsigned>(dayValue)}};
    // ReadDigits checks only digits, so ranges are checked here: February 30 fails ok(), and a
    // leap second written as 60 is refused.
    if (!date.ok() || hourValue > 23 || minuteValue > 59 || secondValue > 59) Fail(text);
    // Worked out in 100 ns steps, which hold every year of the text; the clock's own steps hold
    // only a few centuries around 1970, so a date beyond them is refused, never wrapped.
    time_point<system_clock, Ticks> utc =
        sys_days{date} + hours{hourValue} + minutes{minuteValue} + seconds{secondValue} + fraction - offset;
    // The limits are rounded inward to whole ticks, so that the cast below cannot overflow at
    // either end of a finer clock.
    if (utc < ceil<Ticks>(TimePoint::min()) || utc > floor<Ticks>(TimePoint::max())) {
        throw JsonError(fmt::format("A date-time beyond what the clock can hold: \"{}\"", text));
    }
    return time_point_cast<system_clock::duration>(utc);
}

} // namespace Engine

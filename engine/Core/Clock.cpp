/*
 * Implements a real and a hand-driven clock behind one process-wide pointer, which starts at the
 * built-in system clock and is never null.
 */
#include "engine/Core/Clock.h"

#include <ctime>
#include <thread>

namespace Engine {

namespace {
SystemClock g_systemClock;
IClock* g_clock = &g_systemClock;
} // namespace

void IClock::SleepUntilRealtime(double realtimeSeconds) {
    // A target already reached gives zero or less and returns at once; at 4.98, a target of 5.0
    // sleeps about 0.02 seconds.
    const double left = realtimeSeconds - RealtimeSeconds();
    if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
}

SystemTimePoint SystemClock::UtcNow() const { return std::chrono::system_clock::now(); }

SystemTimePoint SystemClock::LocalNow() const {
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // The offset is in seconds east of UTC: at +7200, an instant of 10:00 UTC reads as 12:00.
    return now + std::chrono::seconds(local.tm_gmtoff);
}

double SystemClock::RealtimeSeconds() const {
    // Set on the first call, so readings count from then, not from process start.
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void ManualClock::Advance(double seconds) {
    _utc += std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(seconds));
    _realtime += seconds;
}

void ManualClock::SleepUntilRealtime(double realtimeSeconds) {
    if (realtimeSeconds > _realtime) Advance(realtimeSeconds - _realtime);
}

IClock& Clock::Current() { return *g_clock; }

void Clock::Set(IClock* clock) { g_clock = clock ? clock : &g_systemClock; }

} // namespace Engine

#pragma once
#include <chrono>
#include <memory>

namespace Engine {

using SystemTimePoint = std::chrono::system_clock::time_point;

// The wall clock (UTC instant and local offset) and the monotonic real-time clock the game reads.
// Tests replace it to move time by hand.
class IClock {
public:
    virtual ~IClock() = default;
    virtual SystemTimePoint UtcNow() const = 0;
    // Local wall-clock time expressed as a time point whose fields read as local time.
    virtual SystemTimePoint LocalNow() const = 0;
    // Seconds since some fixed start, never going back; drives real-time waits.
    virtual double RealtimeSeconds() const = 0;
    /// Returns once `RealtimeSeconds()` reads at least `realtimeSeconds`. A real clock sleeps the
    /// thread; a manual one jumps there at once, so a paced loop runs without waiting.
    virtual void SleepUntilRealtime(double realtimeSeconds);
};

class SystemClock : public IClock {
public:
    SystemTimePoint UtcNow() const override;
    SystemTimePoint LocalNow() const override;
    double RealtimeSeconds() const override;
};

// A clock that moves only when told (`SetUtc`, `Advance`, `SleepUntilRealtime`): stepping the
// frame loop moves neither its UTC instant nor its real time.
class ManualClock : public IClock {
public:
    SystemTimePoint UtcNow() const override { return _utc; }
    SystemTimePoint LocalNow() const override { return _utc + _localOffset; }
    double RealtimeSeconds() const override { return _realtime; }

    void SetUtc(SystemTimePoint utc) { _utc = utc; }
    void SetLocalOffset(std::chrono::seconds offset) { _localOffset = offset; }
    void Advance(double seconds);
    /// Moves real time (and the UTC instant with it) forward to `realtimeSeconds`; never back.
    void SleepUntilRealtime(double realtimeSeconds) override;

private:
    SystemTimePoint _utc{};
    std::chrono::seconds _localOffset{0};
    double _realtime = 0;
};

class Clock {
public:
    static IClock& Current();
    // Installs a clock; null puts the system clock back.
    static void Set(IClock* clock);
};

} // namespace Engine

#pragma once
#include "engine/Core/Event.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

namespace Services::Timer {

// Wall-clock date-times to the microsecond: wide enough that the smallest date-time
// (0001-01-01) still subtracts from today without overflowing.
using DateTime = std::chrono::sys_time<std::chrono::microseconds>;
using TimeSpan = std::chrono::microseconds;

// Named stopwatches over the device's local wall clock (paused spans left out), a one-shot
// delayed callback in game time, and the once-per-UTC-day event.
class ITimerService {
public:
    // One stopwatch. Lives here so that the interface can hand out the table; the service
    // names it `TimerService::TimerData`.
    class TimerData {
    public:
        static constexpr DateTime MIN_DATE_TIME{std::chrono::sys_days{std::chrono::year{1} / 1 / 1}};

        DateTime StartTime = MIN_DATE_TIME;
        TimeSpan ElapsedTime{0};
        bool IsRunning = false;
        std::optional<DateTime> PauseStartTime;
        TimeSpan TotalPausedDuration{0};
    };

    using TimersTable = std::unordered_map<std::string, TimerData>;

    virtual ~ITimerService() = default;

    virtual const TimersTable& Timers() const = 0;
    // Raised once per UTC day, from the frame loop's update phase.
    virtual Engine::Event<>& OnDailyEvent() = 0;
    virtual void StartStopwatch(const std::string& timerId) = 0;
    virtual void PauseStopwatch(const std::string& timerId) = 0;
    virtual void ResumeStopwatch(const std::string& timerId) = 0;
    // Returns the elapsed seconds and forgets the stopwatch.
    virtual float StopStopwatch(const std::string& timerId) = 0;
    virtual void ResetStopwatch(const std::string& timerId) = 0;
    virtual float CalculateElapsedTime(const std::string& timerId) = 0;
    // Calls `onTimerComplete` once after that much scaled game time.
    virtual void StartTimer(float durationInSeconds, std::function<void()> onTimerComplete) = 0;
    virtual TimeSpan TimeUntilNextDailyEvent() const = 0;
};

} // namespace Services::Timer

/*
 * Measures named stopwatches from wall-clock readings kept in one table, runs delayed callbacks,
 * and passes on the daily event of the DailyEventService it owns. No stopwatch ticks: each call
 * stores or compares times, and ElapsedSeconds works out the result when asked. Init must come
 * before AfterStartUp, because it finds a missed day and connects the relay through which that day
 * reaches listeners here.
 */
#include "Services/Timer/TimerService.h"

#include "Services/ValueConstants.h"
#include "engine/Core/Clock.h"
#include "engine/Core/Log.h"
#include "engine/Tasks/Delay.h"

namespace Services::Timer {

TimerService::TimerService(Storage::IStorageService& storageService)
    : _dailyEventService(std::make_unique<DailyEventService>(storageService)) {}

// The daily service is the last member, so it is destroyed first and stops its checker while
// _onDailyEvent still exists.
TimerService::~TimerService() = default;

void TimerService::Init() {
    _dailyEventService->Init();
    // One relay however often the service is started.
    _dailyEventService->OnDailyEvent().Unsubscribe(_dailyRelay);
    // Subscribing after the daily service's Init loses no missed day, which is held back until
    // AfterStartUp.
    _dailyRelay = _dailyEventService->OnDailyEvent().Subscribe([this] { _onDailyEvent.Invoke(); });
}

void TimerService::AfterStartUp() { _dailyEventService->DeliverMissedDay(); }

void TimerService::Dispose() {
    // One-shot timers touch nothing of ours, so they may run out on their own.
    if (!_timerTask.IsCompleted()) _timerTask = Engine::Task<>::CompletedTask();
    // The relay captures this, so it must not outlive the service's use.
    _dailyEventService->OnDailyEvent().Unsubscribe(_dailyRelay);
    _dailyRelay = {};
    _dailyEventService->Dispose();
}

DateTime TimerService::Now() {
    return std::chrono::time_point_cast<TimeSpan>(Engine::Clock::Current().LocalNow());
}

void TimerService::StartStopwatch(const std::string& timerId) {
    // An existing record keeps its paused total (and an open pause) across a restart.
    TimerData& timer = _timers[timerId];
    timer.StartTime = Now();
    timer.IsRunning = true;
}

void TimerService::PauseStopwatch(const std::string& timerId) {
    auto found = _timers.find(timerId);
    // Refusing a second pause keeps the first pause's start from being overwritten.
    if (found == _timers.end() || !found->second.IsRunning) {
        Engine::Log::Warning("Stopwatch '" + timerId + "' is not running or already paused.");
        return;
    }
    found->second.IsRunning = false;
    found->second.PauseStartTime = Now();
}

void TimerService::ResumeStopwatch(const std::string& timerId) {
    auto found = _timers.find(timerId);
    if (found == _timers.end() || found->second.IsRunning) {
        Engine::Log::Warning("Stopwatch '" + timerId + "' is not paused.");
        return;
    }
    TimerData& timer = found->second;
    if (timer.PauseStartTime) {
        // The closed pause joins the total, and clearing its start lets the next pause be measured
        // alone.
        timer.TotalPausedDuration += Now() - *timer.PauseStartTime;
        timer.PauseStartTime.reset();
    }
    timer.IsRunning = true;
}

float TimerService::StopStopwatch(const std::string& timerId) {
    auto found = _timers.find(timerId);
    if (found == _timers.end()) {
        Engine::Log::Warning("Stopwatch '" + timerId + "' is not running. Returned 0");
        return 0;
    }
    found->second.IsRunning = false;
    // Read before the erase, which destroys the record.
    float seconds = ElapsedSeconds(found->second);
    _timers.erase(found);
    return seconds;
}

void TimerService::ResetStopwatch(const std::string& timerId) {
    auto found = _timers.find(timerId);
    // The entry stays in the table with default values; an unknown id is ignored without a
    // warning.
    if (found != _timers.end()) found->second = TimerData{};
}

float TimerService::CalculateElapsedTime(const std::string& timerId) {
    auto found = _timers.find(timerId);
    if (found == _timers.end()) {
        Engine::Log::Warning("Timer '" + timerId + "' not found. Returned 0");
        return 0;
    }
    return ElapsedSeconds(found->second);
}

float TimerService::ElapsedSeconds(TimerData& timer) {
    // A paused stopwatch counts up to the moment its pause began.
    DateTime end = !timer.IsRunning && timer.PauseStartTime ? *timer.PauseStartTime : Now();
    // Started at 10:00:00, paused from 10:00:10 to 10:00:15 and read at 10:00:30, this gives 30 -
    // 5 = 25 s. The table's ElapsedTime changes only here, so it is as old as the last reading.
    timer.ElapsedTime = end - timer.StartTime - timer.TotalPausedDuration;
    double milliseconds = std::chrono::duration<double, std::milli>(timer.ElapsedTime).count();
    return static_cast<float>(milliseconds) / ValueConstants::MILLISECONDS_IN_SECOND;
}

void TimerService::StartTimer(float durationInSeconds, std::function<void()> onTimerComplete) {
    // The cast drops any fraction of a millisecond.
    int milliseconds = static_cast<int>(durationInSeconds * ValueConstants::MILLISECONDS_IN_SECOND);
    _timerTask = RunTimer(milliseconds, std::move(onTimerComplete));
}

// Static, with the callback taken by value: the coroutine keeps its own copy across the wait and
// needs no service object. An empty callback is skipped.
Engine::Task<> TimerService::RunTimer(int milliseconds, std::function<void()> onTimerComplete) {
    co_await Engine::Delay(milliseconds);
    if (onTimerComplete) onTimerComplete();
}

TimeSpan TimerService::TimeUntilNextDailyEvent() const { return _dailyEventService->TimeUntilNextDailyEvent(); }

} // namespace Services::Timer

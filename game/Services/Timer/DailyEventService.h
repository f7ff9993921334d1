#pragma once
#include "Services/Timer/ITimerService.h"
#include "engine/Core/Event.h"
#include "engine/Tasks/Delay.h"
#include "engine/Tasks/Task.h"

#include <chrono>
#include <string>
#include <vector>

namespace Services::Storage {
class IStorageService;
}

namespace Services::Timer {

// The once-per-UTC-day event: remembers in storage the UTC date of the last event and checks
// once per second of game time whether a new UTC day has begun.
class DailyEventService {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // Not among the storage constants: only this service reads or writes it.
    static constexpr const char* LAST_DAILY_EVENT_TIME_KEY = "LastDailyEventTime";
    static constexpr int CHECK_INTERVAL_MILLISECONDS = 1000;

    explicit DailyEventService(Storage::IStorageService& storageService);
    ~DailyEventService();
    DailyEventService(const DailyEventService&) = delete;
    DailyEventService& operator=(const DailyEventService&) = delete;

    void Init();
    // Raises the day that Init found missed, once, after saving today's date; nothing when none
    // was missed or it was delivered already.
    void DeliverMissedDay();
    TimeSpan TimeUntilNextDailyEvent() const;
    // Stops the checker: its pending wait is cancelled, so it never runs again.
    void Dispose();

    Engine::Event<>& OnDailyEvent() { return _onDailyEvent; }

    // The reader of "LastDailyEventTime" (see IStorageService::LoadDataMended): play stores only
    // dates that have come, so a later one is taken as today's.
    static void MendLastEventTime(TimePoint& last, std::vector<std::string>& mendings);

private:
    static TimePoint UtcNow();
    static TimePoint UtcDate(TimePoint time);

    void NoteMissedDay();
    void CheckDailyEvent();
    Engine::Task<> RunChecker(Engine::CancellationToken token);

    TimePoint _lastDailyEventTime;
    std::chrono::system_clock::duration _dailyEventTriggerTime{0};  // 00:00:00
    Storage::IStorageService& _storageService;
    Engine::CancellationTokenSource _checkerCancellation;
    Engine::Task<> _checkerTask;
    Engine::Event<> _onDailyEvent;
    bool _missedDay = false;
};

} // namespace Services::Timer

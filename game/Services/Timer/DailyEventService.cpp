#include "Services/Timer/DailyEventService.h"

#include "Services/Storage/IStorageService.h"
#include "engine/Core/Clock.h"
#include "engine/Core/Log.h"
#include "engine/Json/DateTimeText.h"

#include <exception>
#include <string>

namespace Services::Timer {

using namespace std::chrono;

DailyEventService::DailyEventService(Storage::IStorageService& storageService)
    : _lastDailyEventTime(floor<days>(Engine::Clock::Current().LocalNow())), _storageService(storageService) {}

DailyEventService::~DailyEventService() { Dispose(); }

DailyEventService::TimePoint DailyEventService::UtcNow() { return Engine::Clock::Current().UtcNow(); }

DailyEventService::TimePoint DailyEventService::UtcDate(TimePoint time) { return floor<days>(time); }

void DailyEventService::Init() {
    // Without a record the current instant stands in unsaved, so the first event comes with
    // the next UTC date. An unreadable record is kept aside and treated the same way.
    _lastDailyEventTime = _storageService.LoadDataMended(LAST_DAILY_EVENT_TIME_KEY, UtcNow(), MendLastEventTime);
    NoteMissedDay();
    // A disposed service starts again with a checker of its own; one still running stops first,
    // so that a day is never checked, nor passed on, twice.
    _checkerCancellation.Cancel();
    _checkerCancellation = Engine::CancellationTokenSource{};
    _checkerTask = RunChecker(_checkerCancellation.Token());
}

// Play stores only dates that have come. A later one (a clock that was set ahead, a copied
// save) would hold the event back until then: it counts as today's.
void DailyEventService::MendLastEventTime(TimePoint& last, Storage::IStorageService::Mendings& mendings) {
    TimePoint today = UtcDate(UtcNow());
    if (UtcDate(last) <= today) return;
    mendings.push_back(Engine::DateTimeText::Format(last) + " lies after today, taken as " +
                       Engine::DateTimeText::Format(today));
    last = today;
}

// A day that passed while the game was closed is found at start-up, before its listeners have
// subscribed, so it waits for DeliverMissedDay. Today counts as raised from now on, so the
// checker does not raise it a second time meanwhile.
void DailyEventService::NoteMissedDay() {
    // In whole days: dates centuries apart are further apart than the clock's steps can count.
    sys_days today = floor<days>(UtcNow());
    if (today - floor<days>(_lastDailyEventTime) < days{1}) return;
    _lastDailyEventTime = today;
    _missedDay = true;
}

void DailyEventService::DeliverMissedDay() {
    if (!_missedDay) return;
    _missedDay = false;
    // Saved before the listeners run, as the checker does. A save that fails still refills this
    // session; the next start then finds the day missed again.
    try {
        _storageService.SaveData(LAST_DAILY_EVENT_TIME_KEY, _lastDailyEventTime);
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("The date of the daily event could not be saved (") + error.what() + ")");
    }
    _onDailyEvent.Invoke();
}

void DailyEventService::CheckDailyEvent() {
    TimePoint now = UtcNow();
    TimePoint today = UtcDate(now);
    if (now - today < _dailyEventTriggerTime || _lastDailyEventTime >= today) return;
    _lastDailyEventTime = today;
    // Saved before the listeners run, so a listener that fails cannot make the day repeat.
    _storageService.SaveData(LAST_DAILY_EVENT_TIME_KEY, _lastDailyEventTime);
    _onDailyEvent.Invoke();
}

// Runs until disposed. A failed check (a save that cannot be written) ends the loop; the task
// logs it.
Engine::Task<> DailyEventService::RunChecker(Engine::CancellationToken token) {
    while (!token.IsCancellationRequested()) {
        CheckDailyEvent();
        co_await Engine::Delay(CHECK_INTERVAL_MILLISECONDS, token);
    }
}

TimeSpan DailyEventService::TimeUntilNextDailyEvent() const {
    TimePoint now = UtcNow();
    TimePoint today = UtcDate(now);
    TimePoint next = today + _dailyEventTriggerTime;
    if (now - today > _dailyEventTriggerTime) next += days{1};
    return duration_cast<TimeSpan>(next - now);
}

void DailyEventService::Dispose() {
    // Cancelling wakes the pending wait on the next frame, which then ends the loop without
    // touching this service again.
    _checkerCancellation.Cancel();
    _checkerTask = Engine::Task<>::CompletedTask();
}

} // namespace Services::Timer

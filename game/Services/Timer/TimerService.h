#pragma once
#include "Installers/ILoadingInitialization.h"
#include "Services/Timer/DailyEventService.h"
#include "Services/Timer/ITimerService.h"
#include "engine/Container/Disposable.h"
#include "engine/Tasks/Task.h"

#include <memory>

namespace Services::Storage {
class IStorageService;
}

namespace Services::Timer {

// The project-wide time service: stopwatches, one-shot timers and the relay of the daily event
// kept by its own `DailyEventService`.
class TimerService : public ITimerService, public Installers::ILoadingInitialization, public Engine::IDisposable {
public:
    using TimerData = ITimerService::TimerData;

    explicit TimerService(Storage::IStorageService& storageService);
    ~TimerService() override;

    int Priority() const override { return 1; }
    void Init() override;
    // Delivers a day missed while the game was closed, now that its listeners have subscribed.
    void AfterStartUp() override;
    void Dispose() override;

    const TimersTable& Timers() const override { return _timers; }
    Engine::Event<>& OnDailyEvent() override { return _onDailyEvent; }
    void StartStopwatch(const std::string& timerId) override;
    void PauseStopwatch(const std::string& timerId) override;
    void ResumeStopwatch(const std::string& timerId) override;
    float StopStopwatch(const std::string& timerId) override;
    void ResetStopwatch(const std::string& timerId) override;
    float CalculateElapsedTime(const std::string& timerId) override;
    void StartTimer(float durationInSeconds, std::function<void()> onTimerComplete) override;
    TimeSpan TimeUntilNextDailyEvent() const override;

private:
    static DateTime Now();
    static float ElapsedSeconds(TimerData& timer);
    static Engine::Task<> RunTimer(int milliseconds, std::function<void()> onTimerComplete);

    TimersTable _timers;
    Engine::Event<> _onDailyEvent;
    Engine::EventHandle _dailyRelay;
    Engine::Task<> _timerTask;
    std::unique_ptr<DailyEventService> _dailyEventService;
};

} // namespace Services::Timer

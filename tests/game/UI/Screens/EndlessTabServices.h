#pragma once
#include "GamePlay/GameModes/Endless/EndlessCollection.h"
#include "GamePlay/GameModes/Endless/EndlessManager.h"
#include "Services/Currency/CurrencyService.h"
#include "Services/Timer/ITimerService.h"
#include "UI/Widgets/CurrencyCollection.h"

#include "game/Services/Timer/MemoryStorage.h"

#include "engine/Container/Container.h"

#include <chrono>

namespace UITests {

// A timer service whose time to the next daily event the test sets, and whose daily event the
// test raises.
class SetDailyClock : public Services::Timer::ITimerService {
public:
    Services::Timer::TimeSpan TimeLeft{std::chrono::hours(5)};
    mutable int TimeLeftReads = 0;

    void RaiseDailyEvent() { _daily.Invoke(); }

    const TimersTable& Timers() const override { return _timers; }
    Engine::Event<>& OnDailyEvent() override { return _daily; }
    void StartStopwatch(const std::string&) override {}
    void PauseStopwatch(const std::string&) override {}
    void ResumeStopwatch(const std::string&) override {}
    float StopStopwatch(const std::string&) override { return 0; }
    void ResetStopwatch(const std::string&) override {}
    float CalculateElapsedTime(const std::string&) override { return 0; }
    void StartTimer(float, std::function<void()>) override {}
    Services::Timer::TimeSpan TimeUntilNextDailyEvent() const override {
        ++TimeLeftReads;
        return TimeLeft;
    }

private:
    TimersTable _timers;
    Engine::Event<> _daily;
};

// The endless runs' service over its own storage and wallets, with three difficulties that open
// at 0, 3 and 6 completed levels and a daily allowance of 5. Declare it before the UI world, so
// that it outlives the windows that listen to it.
class EndlessTabServices {
public:
    using GameDifficultyType = GamePlay::GameModes::Endless::GameDifficultyType;

    static constexpr int MAX_STARS_BY_DAY = 5;

    struct Difficulty {
        GameDifficultyType Type;
        int CountCompletedLevelToUnlock;
        float ScoreBy1Scale;
    };
    static constexpr Difficulty DIFFICULTIES[] = {{GameDifficultyType::Easy, 0, 0.5f},
                                                  {GameDifficultyType::Middle, 3, 1.5f},
                                                  {GameDifficultyType::Hard, 6, 2.25f}};

    EndlessTabServices() {
        Collection.MaxStarsByDay = MAX_STARS_BY_DAY;
        for (const Difficulty& difficulty : DIFFICULTIES) {
            GamePlay::GameModes::Endless::EndlessConfig config;
            config.GameDifficultyType = difficulty.Type;
            config.CountCompletedLevelToUnlock = difficulty.CountCompletedLevelToUnlock;
            config.ScoreBy1Scale = difficulty.ScoreBy1Scale;
            Collection.EndlessConfigs.push_back(config);
        }
        Currency.Init();
        Manager.Init();
    }

    void Bind(Engine::Container& container) {
        container.Bind<GamePlay::GameModes::Endless::EndlessManager>().FromInstance(Manager);
        container.Bind<SetDailyClock>().FromInstance(Clock).As<Services::Timer::ITimerService>();
    }

    TimerTests::MemoryStorage Storage;
    UI::Widgets::CurrencyCollection Icons;
    Services::Currency::CurrencyService Currency{Storage, Icons};
    SetDailyClock Clock;
    GamePlay::GameModes::Endless::EndlessCollection Collection;
    GamePlay::GameModes::Endless::EndlessManager Manager{Collection, Storage, Currency, Clock};
};

} // namespace UITests

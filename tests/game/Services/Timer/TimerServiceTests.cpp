/*
 * Checks stopwatches and one-shot timers, which follow two different kinds of time. Stopwatches
 * subtract readings of the hand-moved clock, which Wait advances without playing a frame, while
 * StartTimer callbacks come from application frames and obey the time scale. Misuse of a stopwatch
 * is answered with a warning and, where a value is returned, a zero, so the tests look at the log
 * as closely as at the elapsed time.
 */
#include "Services/Timer/TimerService.h"
#include "game/Services/Timer/MemoryStorage.h"

#include "engine/App/Application.h"
#include "engine/Core/Clock.h"
#include "engine/Core/Log.h"
#include "engine/Core/Time.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::chrono;
using Engine::LogLevel;
using Services::Timer::TimerService;

namespace {

const std::string ID = "BattleStarsTimer";

class TimerServiceTest : public ::testing::Test {
protected:
    // Local time is three hours ahead of UTC, so mixing the two in a subtraction would show up as
    // an error of 10800 seconds.
    TimerServiceTest() {
        Clock.SetUtc(sys_days{year{2026} / 12 / 17} + hours{10});
        Clock.SetLocalOffset(hours{3});
        Engine::Clock::Set(&Clock);
    }
    // The clock is a member of this fixture, so the global pointer to it must be cleared before it
    // is destroyed.
    ~TimerServiceTest() override { Engine::Clock::Set(nullptr); }

    void Wait(double seconds) { Clock.Advance(seconds); }

    Engine::Application App;
    Engine::ManualClock Clock;
    TimerTests::MemoryStorage Storage;
    TimerService Service{Storage};
    Engine::ScopedLogCapture Log;
};

// Six seconds pass in all, of which the middle three are paused: 1 + 2 = 3.
TEST_F(TimerServiceTest, PausedSpanIsLeftOut) {
    Service.StartStopwatch(ID);
    Wait(1);
    Service.PauseStopwatch(ID);
    Wait(3);
    Service.ResumeStopwatch(ID);
    Wait(2);
    EXPECT_FLOAT_EQ(Service.CalculateElapsedTime(ID), 3.0f);
    EXPECT_FLOAT_EQ(Service.StopStopwatch(ID), 3.0f);
    EXPECT_TRUE(Log->Entries.empty());
}

TEST_F(TimerServiceTest, StopWhilePausedCountsUpToThePauseAndForgetsTheStopwatch) {
    Service.StartStopwatch(ID);
    Wait(2.5);
    Service.PauseStopwatch(ID);
    Wait(5);
    EXPECT_FLOAT_EQ(Service.CalculateElapsedTime(ID), 2.5f);
    EXPECT_FLOAT_EQ(Service.StopStopwatch(ID), 2.5f);
    EXPECT_FALSE(Service.Timers().contains(ID));

    // The first stop removed the entry, so a second one meets an unknown id and returns 0 with a
    // warning.
    EXPECT_FLOAT_EQ(Service.StopStopwatch(ID), 0.0f);
    EXPECT_TRUE(Log->Contains(LogLevel::Warning, "Stopwatch 'BattleStarsTimer' is not running. Returned 0"));
}

TEST_F(TimerServiceTest, SecondPauseWarnsAndKeepsTheFirstPauseTime) {
    Service.StartStopwatch(ID);
    Wait(1);
    Service.PauseStopwatch(ID);
    Wait(4);
    // Comes 5 s after the start. Had it replaced the first pause, resuming now would leave nothing
    // out and the result would be 5; keeping the first leaves out 4 s and gives 1.
    Service.PauseStopwatch(ID);
    EXPECT_TRUE(Log->Contains(LogLevel::Warning, "Stopwatch 'BattleStarsTimer' is not running or already paused."));
    Service.ResumeStopwatch(ID);
    EXPECT_FLOAT_EQ(Service.CalculateElapsedTime(ID), 1.0f);

    Service.ResumeStopwatch(ID);
    EXPECT_TRUE(Log->Contains(LogLevel::Warning, "Stopwatch 'BattleStarsTimer' is not paused."));
    EXPECT_EQ(Log->Entries.size(), 2u);
}

TEST_F(TimerServiceTest, UnknownIdsWarnAndReturnZero) {
    struct Case {
        std::function<float()> Call;
        std::string Warning;
    };
    // Pausing and resuming return nothing, so their lambdas supply the 0 that lets all four share
    // one check.
    const Case cases[] = {
        {[&] { Service.PauseStopwatch("x"); return 0.0f; }, "Stopwatch 'x' is not running or already paused."},
        {[&] { Service.ResumeStopwatch("x"); return 0.0f; }, "Stopwatch 'x' is not paused."},
        {[&] { return Service.StopStopwatch("x"); }, "Stopwatch 'x' is not running. Returned 0"},
        {[&] { return Service.CalculateElapsedTime("x"); }, "Timer 'x' not found. Returned 0"},
    };
    for (const auto& item : cases) {
        // Cleared for each case, so the single entry checked below belongs to the call just made.
        Log->Clear();
        EXPECT_FLOAT_EQ(item.Call(), 0.0f);
        ASSERT_EQ(Log->Entries.size(), 1u) << item.Warning;
        EXPECT_EQ(Log->Entries[0].Level, LogLevel::Warning);
        EXPECT_EQ(Log->Entries[0].Message, item.Warning);
    }
    // Asking about an unknown id must not create an entry for it.
    EXPECT_TRUE(Service.Timers().empty());
}

TEST_F(TimerServiceTest, MeasuresTheWallClockNotGameTime) {
    Service.StartStopwatch(ID);
    Engine::Time::SetTimeScale(0);
    App.TickFor(1.0f, 0.1f);  // game frames alone move nothing
    Wait(10);
    Clock.SetUtc(Clock.UtcNow() + hours{1});  // the device's clock is set forward
    // 10 s of waiting plus the 3600 s by which the clock was set forward; the frames played at
    // scale 0 add nothing.
    EXPECT_FLOAT_EQ(Service.CalculateElapsedTime(ID), 3610.0f);
}

TEST_F(TimerServiceTest, RestartKeepsThePausedTotal) {
    Service.StartStopwatch(ID);
    Wait(1);
    Service.PauseStopwatch(ID);
    Wait(2);
    Service.ResumeStopwatch(ID);
    Service.StartStopwatch(ID);
    Wait(5);
    // The second start sets a new start time but keeps the 2 s already paused, so 5 s of waiting
    // reads as 5 - 2 = 3.
    EXPECT_FLOAT_EQ(Service.CalculateElapsedTime(ID), 3.0f);
}

TEST_F(TimerServiceTest, ResetReplacesOnlyAnExistingStopwatchByAStoppedOne) {
    Service.StartStopwatch(ID);
    Wait(1);
    Service.PauseStopwatch(ID);
    Service.ResetStopwatch(ID);
    // Resetting an id that was never started adds no entry and logs no warning.
    Service.ResetStopwatch("never started");

    ASSERT_EQ(Service.Timers().size(), 1u);
    const TimerService::TimerData& timer = Service.Timers().at(ID);
    EXPECT_FALSE(timer.IsRunning);
    EXPECT_EQ(timer.StartTime, TimerService::TimerData::MIN_DATE_TIME);
    EXPECT_FALSE(timer.PauseStartTime.has_value());
    EXPECT_EQ(timer.TotalPausedDuration, Services::Timer::TimeSpan{0});
    EXPECT_TRUE(Log->Entries.empty());

    // The smallest date-time lies centuries back; reading it must not overflow.
    EXPECT_GT(Service.CalculateElapsedTime(ID), 6e10f);
}

TEST_F(TimerServiceTest, StartTimerCallsBackOnceAfterGameTime) {
    // One callback adds 1 and the other 10, so the total tells which ran and how often: 10 after
    // 0.3 s, unchanged while time stands still, 11 after 0.6 s and no more afterwards.
    int calls = 0;
    Service.StartTimer(0.5f, [&] { ++calls; });
    Service.StartTimer(0.2f, [&] { calls += 10; });  // an earlier timer still runs out
    App.TickFor(0.3f, 0.1f);
    EXPECT_EQ(calls, 10);
    Engine::Time::SetTimeScale(0);
    App.TickFor(1.0f, 0.1f);
    EXPECT_EQ(calls, 10);
    Engine::Time::SetTimeScale(1);
    App.TickFor(0.3f, 0.1f);
    EXPECT_EQ(calls, 11);
    App.TickFor(1.0f, 0.1f);
    EXPECT_EQ(calls, 11);
}

} // namespace

/*
 * Runs GameplaySequence::StopGame or StartGame once for each pairing of a stopwatch state with a
 * call, and checks two effects: the global time scale and the calls made on the timer service. A
 * case fills a timers table, which a strict mock of ITimerService hands out by reference, and then
 * states how many pauses and resumes are allowed. The time scale has to change in every case,
 * while the stopwatch is paused only if it was running and resumed only if it was paused.
 */
#include "Services/Sequence/GameplaySequence.h"
#include "Services/Timer/ITimerService.h"

#include "engine/App/Application.h"
#include "engine/Core/Time.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using TimerData = Services::Timer::ITimerService::TimerData;

class FakeTimer : public Services::Timer::ITimerService {
public:
    MOCK_METHOD(const TimersTable&, Timers, (), (const, override));
    MOCK_METHOD(Engine::Event<>&, OnDailyEvent, (), (override));
    MOCK_METHOD(void, StartStopwatch, (const std::string&), (override));
    MOCK_METHOD(void, PauseStopwatch, (const std::string&), (override));
    MOCK_METHOD(void, ResumeStopwatch, (const std::string&), (override));
    MOCK_METHOD(float, StopStopwatch, (const std::string&), (override));
    MOCK_METHOD(void, ResetStopwatch, (const std::string&), (override));
    MOCK_METHOD(float, CalculateElapsedTime, (const std::string&), (override));
    MOCK_METHOD(void, StartTimer, (float, std::function<void()>), (override));
    MOCK_METHOD(Services::Timer::TimeSpan, TimeUntilNextDailyEvent, (), (const, override));
};

// The star stopwatch as the battle leaves it: absent (endless runs, after the end door), made
// but not started (in the start room), running, or paused by a stop of the game.
enum class Stopwatch { None, NotStarted, Running, Paused };

struct SequenceCase {
    const char* Name;
    Stopwatch State;
    bool Stop;  // StopGame, else StartGame
    int Pauses, Resumes;
};

class GameplaySequenceTest : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(GameplaySequenceTest, MovesTheTimeScaleAndPausesOrResumesOnlyAStopwatchInThatState) {
    const SequenceCase& c = GetParam();
    Engine::Application app;
    Services::Timer::ITimerService::TimersTable timers;
    if (c.State != Stopwatch::None) {
        // Indexing creates the entry, so None has to skip this block to leave the table empty.
        TimerData& data = timers["BattleStarsTimer"];
        data.IsRunning = c.State == Stopwatch::Running;
        // NotStarted and Paused both have IsRunning false; this field alone tells them apart.
        if (c.State == Stopwatch::Paused) data.PauseStartTime = TimerData::MIN_DATE_TIME;
    }
    // A strict mock fails on calls nobody expected, so starting, stopping or resetting the
    // stopwatch would fail the case too.
    testing::StrictMock<FakeTimer> timer;
    EXPECT_CALL(timer, Timers()).WillRepeatedly(testing::ReturnRef(timers));
    // A count of 0 forbids the call: StopPaused, for example, must not pause a second time.
    EXPECT_CALL(timer, PauseStopwatch("BattleStarsTimer")).Times(c.Pauses);
    EXPECT_CALL(timer, ResumeStopwatch("BattleStarsTimer")).Times(c.Resumes);
    Services::Sequence::GameplaySequence sequence(timer);

    // Begin at the opposite scale, so a call that does nothing cannot pass: StopGame has to bring
    // 1 down to 0, StartGame 0 up to 1.
    Engine::Time::SetTimeScale(c.Stop ? 1.0f : 0.0f);
    if (c.Stop) {
        sequence.StopGame();
    } else {
        sequence.StartGame();
    }
    EXPECT_EQ(Engine::Time::TimeScale(), c.Stop ? 0.0f : 1.0f);
}

INSTANTIATE_TEST_SUITE_P(States, GameplaySequenceTest,
                         ::testing::Values(SequenceCase{"StopRunning", Stopwatch::Running, true, 1, 0},
                                           SequenceCase{"StartPaused", Stopwatch::Paused, false, 0, 1},
                                           SequenceCase{"StopPaused", Stopwatch::Paused, true, 0, 0},
                                           SequenceCase{"StartRunning", Stopwatch::Running, false, 0, 0},
                                           SequenceCase{"StopNotStarted", Stopwatch::NotStarted, true, 0, 0},
                                           SequenceCase{"StartNotStarted", Stopwatch::NotStarted, false, 0, 0},
                                           SequenceCase{"StopNone", Stopwatch::None, true, 0, 0},
                                           SequenceCase{"StartNone", Stopwatch::None, false, 0, 0}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace

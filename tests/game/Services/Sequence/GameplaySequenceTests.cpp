#include "Services/Sequence/GameplaySequence.h"
#include "Services/Timer/ITimerService.h"

#include "engine/App/Application.h"
#include "engine/Core/Time.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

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

TEST(GameplaySequenceTest, StopAndStartMoveTimeScaleAndStarStopwatchTogether) {
    Engine::Application app;
    testing::StrictMock<FakeTimer> timer;
    Services::Sequence::GameplaySequence sequence(timer);
    testing::InSequence order;
    EXPECT_CALL(timer, PauseStopwatch("BattleStarsTimer"));
    EXPECT_CALL(timer, ResumeStopwatch("BattleStarsTimer"));
    sequence.StopGame();
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    sequence.StartGame();
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
}

} // namespace

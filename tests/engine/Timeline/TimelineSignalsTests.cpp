/*
 * Checks when a TimelinePlayer fires its signals, how often, and what state it is left in. The
 * fixture writes down each fired name and counts the stops. A table of cases drives it: each case
 * is a list of steps that Do turns into calls on the player or frames of the Application, and the
 * records are compared once the last step is done. Cases may also plant a handler that stops or
 * moves its own player in the middle of a delivery. The plain tests after the table cover what
 * steps can't express, such as replaced timelines and handlers that play again.
 */
#include "engine/App/Application.h"
#include "engine/Core/Time.h"
#include "engine/Scene/GameObject.h"
#include "engine/Timeline/TimelinePlayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace Engine;

namespace {

// What a case does to the player, one step after the other.
enum class Act {
    Play,
    Stop,
    Frame,     // one frame of the loop, `Value` seconds long
    SetTime,   // to `Value`
    Skip,      // a playing player jumps to its end, is evaluated there and stopped
    TimeScale  // the game's time scale becomes `Value`
};

// Value is a frame length, a time or a scale, depending on Kind, and stays 0 for steps that need
// none.
struct Step {
    Act Kind;
    double Value = 0;
};

// Something a handler does to its own player, the first time its signal fires.
struct Reaction {
    std::string Signal;
    Step Does;
};

// Steps run in order; the other fields are what must hold afterwards: the names in firing order,
// the number of stops, the state, and the time, which reads 0 after a stop. React is left out
// where no handler interferes.
struct SignalCase {
    const char* Name;
    std::vector<Step> Steps;
    std::vector<std::string> Fired;
    int Stops;
    TimelineState State;
    double Time;
    std::optional<Reaction> React = std::nullopt;
};

// Four signals a second apart, the last one at the end.
Timeline FourSignals() {
    Timeline timeline;
    timeline.Duration = 3;
    timeline.Signals = {{0, "A"}, {1, "B"}, {2, "C"}, {3, "End"}};
    return timeline;
}

class TimelineSignalsFixture : public ::testing::Test {
protected:
    Application App;
    // Relies on App being declared first: members are built in order, so the application exists
    // before the player's object.
    TimelinePlayer& Player = GameObject::Create("Cutscene").AddComponent<TimelinePlayer>();
    std::vector<std::string> Fired;
    int Stops = 0;

    void SetUp() override {
        Player.SetTimeline(FourSignals());
        // Handlers are bound to the player by name and not to a timeline, so they still fire when
        // a test sets another timeline that uses the same names.
        for (const char* name : {"A", "B", "C", "End"}) {
            Player.OnSignal(name).Subscribe([this, name] { Fired.emplace_back(name); });
        }
        Player.OnStopped.Subscribe([this](TimelinePlayer& player) {
            EXPECT_EQ(&player, &Player);
            ++Stops;
        });
    }

    // Also called from within a signal handler when a case has a Reaction, so a step may run in
    // the middle of a frame's delivery.
    void Do(const Step& step) {
        switch (step.Kind) {
        case Act::Play: Player.Play(); break;
        case Act::Stop: Player.Stop(); break;
        case Act::Frame: App.Tick(static_cast<float>(step.Value)); break;
        case Act::SetTime: Player.SetTime(step.Value); break;
        case Act::Skip:
            if (!Player.IsPlaying()) break;
            // SetTime fires the signals up to the end. Evaluate has to come before Stop, which
            // puts the time back to 0.
            Player.SetTime(Player.Duration());
            Player.Evaluate();
            Player.Stop();
            break;
        case Act::TimeScale: Time::SetTimeScale(static_cast<float>(step.Value)); break;
        }
    }
};

// Only the table needs a parameter, so it is added here and the plain tests can use the fixture
// without one.
class TimelineSignalsTest : public TimelineSignalsFixture, public ::testing::WithParamInterface<SignalCase> {};

constexpr Step PLAY{Act::Play};
constexpr Step STOP{Act::Stop};
constexpr Step SKIP{Act::Skip};
constexpr Step Frame(double seconds) { return {Act::Frame, seconds}; }
constexpr Step SetTime(double time) { return {Act::SetTime, time}; }
constexpr Step Scale(double scale) { return {Act::TimeScale, scale}; }

TEST_P(TimelineSignalsTest, FiresEachPassedSignalOnceInOrder) {
    const SignalCase& c = GetParam();
    if (c.React) {
        auto done = std::make_shared<bool>(false);
        // Subscribed after the recorder in SetUp, so B is written down before the step fires more:
        // a jump to 3 from within B gives B, C, End and not C, End, B.
        Player.OnSignal(c.React->Signal).Subscribe([this, done, step = c.React->Does] {
            // Without the flag, a handler that goes back to 0.5 would do so each time B is passed,
            // and the player would end at 0.5 instead of 1.25. It is set before the step, as the
            // step can deliver signals itself.
            if (*done) return;
            *done = true;
            Do(step);
        });
    }
    for (const Step& step : c.Steps) Do(step);
    EXPECT_EQ(Fired, c.Fired);
    EXPECT_EQ(Stops, c.Stops);
    EXPECT_EQ(Player.State(), c.State);
    // The steps use multiples of a quarter, which float and double hold exactly, so the sums pick
    // up no rounding.
    EXPECT_DOUBLE_EQ(Player.CurrentTime(), c.Time);
}

constexpr TimelineState PLAYING = TimelineState::Playing;
constexpr TimelineState STOPPED = TimelineState::Stopped;

INSTANTIATE_TEST_SUITE_P(
    Moves, TimelineSignalsTest,
    ::testing::Values(
        SignalCase{"PlayFiresTheSignalAtTheStart", {PLAY}, {"A"}, 0, PLAYING, 0},
        SignalCase{"PlayedThroughEveryHalfSecond",
                   {PLAY, Frame(0.5), Frame(0.5), Frame(0.5), Frame(0.5), Frame(0.5), Frame(0.5), Frame(0.5)},
                   {"A", "B", "C", "End"}, 1, STOPPED, 0},
        SignalCase{"ALongFrameFiresWhatItPassesInOrder", {PLAY, Frame(2.5)}, {"A", "B", "C"}, 0, PLAYING, 2.5},
        SignalCase{"AFramePastTheEndFiresTheEndOnceAndStops", {PLAY, Frame(10), Frame(10)}, {"A", "B", "C", "End"}, 1,
                   STOPPED, 0},
        SignalCase{"AJumpForwardFiresWhatItPassesAndWhereItLands", {PLAY, SetTime(2)}, {"A", "B", "C"}, 0, PLAYING, 2},
        SignalCase{"AJumpPastTheEndLandsOnTheEnd", {PLAY, SetTime(7)}, {"A", "B", "C", "End"}, 0, PLAYING, 3},
        SignalCase{"AJumpToTheEndStopsOnTheNextFrame", {PLAY, SetTime(3), Frame(0.5), Frame(0.5)},
                   {"A", "B", "C", "End"}, 1, STOPPED, 0},
        SignalCase{"AJumpBackFiresNoneAndPassingAgainFiresAgain", {PLAY, Frame(1.5), SetTime(0.5), Frame(1)},
                   {"A", "B", "B"}, 0, PLAYING, 1.5},
        SignalCase{"AJumpBackOntoASignalDoesNotFireIt", {PLAY, Frame(1.5), SetTime(1), Frame(0.25)}, {"A", "B"}, 0,
                   PLAYING, 1.25},
        SignalCase{"ASkipFiresTheRestAndTheEndOnce", {PLAY, Frame(0.5), SKIP, Frame(1), Frame(5)},
                   {"A", "B", "C", "End"}, 1, STOPPED, 0},
        SignalCase{"ASkipAfterAJumpToTheEndFiresTheEndOnce", {PLAY, SetTime(3), SKIP}, {"A", "B", "C", "End"}, 1,
                   STOPPED, 0},
        SignalCase{"ASkipOfAStoppedPlayerDoesNothing", {PLAY, Frame(5), SKIP}, {"A", "B", "C", "End"}, 1, STOPPED, 0},
        SignalCase{"StoppingTwiceRaisesOneStop", {PLAY, Frame(0.5), STOP, STOP, Frame(1)}, {"A"}, 1, STOPPED, 0},
        SignalCase{"StoppingAStoppedPlayerRaisesNothing", {STOP}, {}, 0, STOPPED, 0},
        SignalCase{"ATimeSetWhileStoppedFiresNothingAndPlayStartsThere", {SetTime(2), Frame(1), PLAY, Frame(1)},
                   {"C", "End"}, 1, STOPPED, 0},
        SignalCase{"HaltedWhilePaused", {PLAY, Scale(0), Frame(2), Frame(2)}, {"A"}, 0, PLAYING, 0},
        SignalCase{"GoesOnAfterThePause", {PLAY, Scale(0), Frame(2), Scale(1), Frame(1)}, {"A", "B"}, 0, PLAYING, 1},
        SignalCase{"RunsInScaledTime", {PLAY, Scale(0.5), Frame(2)}, {"A", "B"}, 0, PLAYING, 1},
        SignalCase{"PlayingWhilePlayingChangesNothing", {PLAY, Frame(0.5), PLAY, Frame(0.75)}, {"A", "B"}, 0, PLAYING,
                   1.25},
        SignalCase{"PlayedAgainAfterTheEndFiresAllAgain", {PLAY, Frame(5), PLAY, Frame(5)},
                   {"A", "B", "C", "End", "A", "B", "C", "End"}, 2, STOPPED, 0},
        SignalCase{"StoppedMidwayAndPlayedStartsOver", {PLAY, Frame(1.5), STOP, PLAY}, {"A", "B", "A"}, 1, PLAYING, 0},
        // A handler that takes its own player elsewhere ends the delivery that called it.
        SignalCase{"AHandlerThatStopsItsPlayerEndsTheFrame", {PLAY, Frame(2.5), Frame(1)}, {"A", "B"}, 1, STOPPED, 0,
                   Reaction{"B", STOP}},
        SignalCase{"AHandlerThatSetsTheTimeBackEndsTheDelivery", {PLAY, Frame(2.5), Frame(0.75)}, {"A", "B", "B"}, 0,
                   PLAYING, 1.25, Reaction{"B", SetTime(0.5)}},
        SignalCase{"AHandlerThatJumpsToTheEndFiresTheRestOnceAndTheFrameStops", {PLAY, Frame(1.5)},
                   {"A", "B", "C", "End"}, 1, STOPPED, 0, Reaction{"B", SetTime(3)}},
        SignalCase{"AHandlerThatSkipsFiresTheRestOnce", {PLAY, Frame(1.5), Frame(1)}, {"A", "B", "C", "End"}, 1,
                   STOPPED, 0, Reaction{"B", SKIP}}),
    [](const ::testing::TestParamInfo<SignalCase>& info) { return std::string(info.param.Name); });

// Ties keep the order they are listed in, so First comes before Second at 1 s. One frame of 5 s
// passes all four.
TEST_F(TimelineSignalsFixture, SignalsFireInTimeOrderAndEqualTimesInTheirAuthoredOrder) {
    Timeline timeline;
    timeline.Duration = 2;
    timeline.Signals = {{2, "Last"}, {1, "First"}, {0.5f, "Early"}, {1, "Second"}};
    Player.SetTimeline(timeline);
    for (const char* name : {"Last", "First", "Early", "Second"}) {
        Player.OnSignal(name).Subscribe([this, name] { Fired.emplace_back(name); });
    }
    Player.Play();
    App.Tick(5);
    EXPECT_EQ(Fired, (std::vector<std::string>{"Early", "First", "Second", "Last"}));
}

TEST_F(TimelineSignalsFixture, EveryHandlerOfASignalRunsAndUnboundSignalsAreSkipped) {
    int extra = 0;
    // C now has two handlers, the recorder and this counter. The frame ends at 2 s, so End isn't
    // due.
    Player.OnSignal("C").Subscribe([&] { ++extra; });
    Player.OnSignal("Nobody listens");
    Player.Play();
    App.Tick(2);
    EXPECT_EQ(Fired, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(extra, 1);
}

TEST_F(TimelineSignalsFixture, AStoppedHandlerThatPlaysAgainStartsOverAfterOneStop) {
    bool again = true;
    Player.OnStopped.Subscribe([&](TimelinePlayer& player) {
        // The exchange gives true once and clears the flag, so a later stop doesn't start the
        // player again.
        if (std::exchange(again, false)) player.Play();
    });
    Player.Play();
    App.Tick(5);  // ends, stops once, and the handler starts it over at once
    EXPECT_EQ(Stops, 1);
    EXPECT_TRUE(Player.IsPlaying());
    // The 5 s frame overshoots the end by 2 s, but the new run doesn't get that rest: only A, at
    // time 0, has fired again.
    EXPECT_EQ(Fired, (std::vector<std::string>{"A", "B", "C", "End", "A"}));
    App.Tick(1.5f);
    EXPECT_EQ(Fired.back(), "B");
}

TEST_F(TimelineSignalsFixture, ATimelineOfNoLengthFiresItsSignalsAndStopsWhenPlayed) {
    Timeline timeline;
    timeline.Duration = 0;
    timeline.Signals = {{0, "A"}, {0, "End"}};
    Player.SetTimeline(timeline);
    // The whole timeline happens inside this call, without a frame: both signals at 0 fire as
    // listed and the player stops before Play returns.
    Player.Play();
    EXPECT_EQ(Fired, (std::vector<std::string>{"A", "End"}));
    EXPECT_EQ(Stops, 1);
    EXPECT_FALSE(Player.IsPlaying());
}

TEST_F(TimelineSignalsFixture, ANewTimelineStopsThePlayingOneOnceAndStartsAtZero) {
    Player.Play();
    App.Tick(1.5f);
    // Ends the run at 1.5 s with one stop but doesn't play the new timeline, so the frame that
    // follows fires nothing.
    Player.SetTimeline(FourSignals());
    EXPECT_EQ(Stops, 1);
    EXPECT_FALSE(Player.IsPlaying());
    EXPECT_DOUBLE_EQ(Player.CurrentTime(), 0);
    App.Tick(1);
    EXPECT_EQ(Fired, (std::vector<std::string>{"A", "B"}));
}

TEST_F(TimelineSignalsFixture, AStoppedHandlerThatPlaysOnANewTimelinesStopPlaysTheNewOne) {
    Player.Play();
    App.Tick(0.5f);
    Timeline next;
    next.Duration = 1;
    next.Signals = {{0, "Next"}};
    Player.OnSignal("Next").Subscribe([this] { Fired.emplace_back("Next"); });
    Player.OnStopped.Subscribe([](TimelinePlayer& player) { player.Play(); });
    // The stop is raised from within this call, and the handler plays at once. The new timeline
    // has to be in place by then, or A would fire again instead of Next.
    Player.SetTimeline(next);
    EXPECT_EQ(Stops, 1);
    EXPECT_TRUE(Player.IsPlaying());
    EXPECT_EQ(Fired, (std::vector<std::string>{"A", "Next"}));
    EXPECT_DOUBLE_EQ(Player.Duration(), 1);
}

TEST_F(TimelineSignalsFixture, TheSignalsOfTheTimelineAreReadBackSortedWithTheDuration) {
    Timeline timeline;
    timeline.Duration = 4;
    timeline.Signals = {{3, "Late"}, {1, "Soon"}};
    // The player sorts the signals itself, so a timeline built in code may list them in any order.
    Player.SetTimeline(timeline);
    EXPECT_DOUBLE_EQ(Player.Duration(), 4);
    ASSERT_EQ(Player.GetTimeline().Signals.size(), 2u);
    EXPECT_EQ(Player.GetTimeline().Signals[0].Name, "Soon");
}

TEST_F(TimelineSignalsFixture, TheTimeIsKeptWithinTheTimeline) {
    Player.SetTime(-2);
    EXPECT_DOUBLE_EQ(Player.CurrentTime(), 0);
    Player.SetTime(9);
    EXPECT_DOUBLE_EQ(Player.CurrentTime(), 3);
    // NaN compares false with both bounds and would slip through an ordinary clamp; here it has to
    // become 0.
    Player.SetTime(std::nan(""));
    EXPECT_DOUBLE_EQ(Player.CurrentTime(), 0);
}

} // namespace

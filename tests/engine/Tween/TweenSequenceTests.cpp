/*
 * Plays tween sequences on an Application that is ticked in 0.1 s frames, and checks both the
 * animated values and the order of events. The helpers build tweens over the fixture's floats and
 * append names to Events on completion, so one list shows tweens, callbacks and sequence ends in
 * the order they fired. The tween system has to be joined to App before a test makes its first
 * tween.
 */
#include "engine/App/Application.h"
#include "engine/Core/Time.h"
#include "engine/Tween/TweenSystem.h"
#include "engine/Tween/Tweens.h"
#include "support/JoinedSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Engine;

namespace {

constexpr float STEP = 0.1f;

class TweenSequenceTest : public ::testing::Test {
protected:
    // The tween keeps a reference to the float, so the float must outlive it. The name is copied
    // into the completion callback.
    TweenHandle Linear(float& value, float end, float duration, std::string name) {
        return Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear)
            .OnComplete([this, name] { Events.push_back(name); });
    }

    std::function<void()> Note(std::string name) {
        return [this, name] { Events.push_back(name); };
    }

    // App comes before Tweening because members are built in declaration order and Tweening takes
    // App.
    Application App;
    TestSupport::Joined<TweenSystem> Tweening{App};
    std::vector<std::string> Events;
    float A = 0;
    float B = 0;
    float C = 0;
};

TEST_F(TweenSequenceTest, ItemsRunInTimelineOrderAndLaterTweensStartWhereTheirValueStandsThen) {
    auto sequence = Tweens::Sequence();
    // The timeline is a from 0 to 0.4 s, b beside it from 0 to 0.2 s, an interval up to 0.6 s, the
    // callback at 0.6 s, and c from 0.6 to 0.8 s.
    sequence.Append(Linear(A, 1, 0.4f, "a"))
        .Join(Linear(B, 1, 0.2f, "b"))
        .AppendInterval(0.2f)
        .AppendCallback(Note("callback"))
        .Append(Linear(C, 1, 0.2f, "c"))
        .OnComplete(Note("done"));

    App.TickFor(0.3f, STEP);
    EXPECT_NEAR(A, 0.75f, 1e-3f);
    EXPECT_FLOAT_EQ(B, 1);
    EXPECT_EQ(Events, (std::vector<std::string>{"b"}));

    App.TickFor(0.2f, STEP); // 0.5 s: in the interval
    EXPECT_FLOAT_EQ(A, 1);
    EXPECT_FLOAT_EQ(C, 0);
    C = 0.5f; // c has not started: it will start from here

    App.TickFor(0.2f, STEP); // 0.7 s
    EXPECT_EQ(Events, (std::vector<std::string>{"b", "a", "callback"}));
    // Halfway through c, the value is halfway from 0.5 to 1. A start value read when the sequence
    // was built would give 0.5 here.
    EXPECT_NEAR(C, 0.75f, 1e-3f);

    App.TickFor(0.2f, STEP);
    EXPECT_EQ(Events, (std::vector<std::string>{"b", "a", "callback", "c", "done"}));
    EXPECT_FLOAT_EQ(C, 1);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(Tweening.ActiveCount(), 0);
}

TEST_F(TweenSequenceTest, InsertPlacesATweenAtItsTimeAndAPlacedTweenKeepsItsDelay) {
    // b runs from 0.2 to 0.6 s and outlasts a, so c is appended at 0.6 s. Its own delay then moves
    // its start to 0.7 s.
    Tweens::Sequence()
        .Append(Linear(A, 1, 0.4f, "a"))
        .Insert(0.2f, Linear(B, 1, 0.4f, "b"))
        .Append(Linear(C, 1, 0.2f, "c").SetDelay(0.1f)); // after b, the last to end
    App.TickFor(0.3f, STEP);
    EXPECT_NEAR(A, 0.75f, 1e-3f);
    EXPECT_NEAR(B, 0.25f, 1e-3f);
    App.TickFor(0.4f, STEP); // 0.7 s: c's delay just over
    EXPECT_NEAR(C, 0, 1e-3f);
    App.Tick(STEP);
    EXPECT_NEAR(C, 0.5f, 1e-3f);
    App.TickFor(0.2f, STEP);
    EXPECT_EQ(Events, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(TweenSequenceTest, YoyoLoopsRunTheTimelineBackAndCompleteOnce) {
    auto sequence = Tweens::Sequence();
    sequence.Append(Linear(A, 5, 0.2f, "first half"))
        .AppendCallback(Note("middle"))
        .Append(Linear(A, 10, 0.2f, "second half"))
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete(Note("done"));
    std::vector<float> samples;
    for (int i = 0; i < 9; ++i) {
        App.Tick(STEP);
        samples.push_back(A);
    }
    // The second tween starts at the 5 left by the first. The ninth frame lies past the 0.8 s
    // total and shows that A rests at 0.
    std::vector<float> expected{2.5f, 5, 7.5f, 10, 7.5f, 5, 2.5f, 0, 0};
    for (std::size_t i = 0; i < samples.size(); ++i) EXPECT_NEAR(samples[i], expected[i], 1e-3f) << "frame " << i;
    // Going back, the later tween gives way to the earlier one, and the callback is passed again.
    EXPECT_EQ(std::count(Events.begin(), Events.end(), "middle"), 2);
    EXPECT_EQ(std::count(Events.begin(), Events.end(), "done"), 1);
    EXPECT_EQ(Events.back(), "done");
}

TEST_F(TweenSequenceTest, RestartLoopsReplayEveryCallbackFromTheStart) {
    Tweens::Sequence()
        .AppendCallback(Note("start"))
        .Append(Linear(A, 10, 0.25f, "a"))
        .SetLoops(3, LoopType::Restart)
        .OnComplete(Note("done"));
    App.TickFor(0.2f, STEP);
    EXPECT_NEAR(A, 8, 1e-3f);
    App.TickFor(0.1f, STEP); // 0.3 s: 0.05 s into the second loop
    // A loop lasts 0.25 s, so 0.05 s into it gives 10 * 0.2 = 2. The replayed tween starts from
    // its first start value, 0, and not from the 10 it had reached.
    EXPECT_NEAR(A, 2, 1e-3f);
    App.TickFor(1.0f, STEP);
    EXPECT_EQ(Events, (std::vector<std::string>{"start", "a", "start", "a", "start", "a", "done"}));
    EXPECT_FLOAT_EQ(A, 10);
}

TEST_F(TweenSequenceTest, KillingANestedTargetLeavesTheRestOfTheSequence) {
    int icon = 0;
    Tweens::Sequence()
        .Append(Linear(A, 1, 0.2f, "a").SetTarget(&icon))
        .Join(Linear(B, 1, 0.2f, "b"))
        .OnComplete(Note("done"));
    App.Tick(STEP);
    // Only the address of icon matters, as a key. The killed tween stays at 0.5 and never reports
    // "a", yet the sequence still reaches its end.
    EXPECT_EQ(Tweens::Kill(&icon), 1);
    App.TickFor(0.3f, STEP);
    EXPECT_NEAR(A, 0.5f, 1e-3f);
    EXPECT_EQ(Events, (std::vector<std::string>{"b", "done"}));
}

TEST_F(TweenSequenceTest, UnscaledSequenceRunsItsTweensWhileTheGameIsStopped) {
    // SetUpdate is called on the sequence alone, and the tween inside it follows.
    Tweens::Sequence().Append(Linear(A, 1, 0.2f, "a")).AppendCallback(Note("shown")).SetUpdate(true);
    Tweens::Sequence().Append(Linear(B, 1, 0.2f, "b"));
    Time::SetTimeScale(0);
    App.TickFor(0.3f, STEP);
    EXPECT_FLOAT_EQ(A, 1);
    EXPECT_FLOAT_EQ(B, 0);
    EXPECT_EQ(Events, (std::vector<std::string>{"a", "shown"}));
    // The scale is set through a static call and not on this App, so the test puts it back itself.
    Time::SetTimeScale(1);
}

TEST_F(TweenSequenceTest, APlacedTweenNoLongerRunsOnItsOwnAndCannotBePlacedTwice) {
    ScopedLogCapture log;
    auto tween = Linear(A, 1, 0.2f, "a");
    auto first = Tweens::Sequence().AppendInterval(0.2f).Append(tween);
    Tweens::Sequence().Append(tween);
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "nested already"));
    App.TickFor(0.2f, STEP);
    // The tween's slot is 0.2 to 0.4 s. Had it still run on its own, A would be 1 by now.
    EXPECT_FLOAT_EQ(A, 0);
    App.TickFor(0.2f, STEP);
    EXPECT_FLOAT_EQ(A, 1);
    EXPECT_EQ(Events, (std::vector<std::string>{"a"}));
}

} // namespace

/*
 * Runs single tweens on an Application in 0.1 s frames and checks the values they write, how often
 * they complete and when they stop. Most tests tween a local or fixture float through a getter and
 * a setter, while others use components, a transform or a colour. A target pointer is the key by
 * which tweens are killed together. Tweens need a joined system, which the fixture supplies; the
 * last test leaves it out on purpose.
 */
#include "engine/App/Application.h"
#include "engine/Core/Time.h"
#include "engine/Scene/GameObject.h"
#include "engine/Tween/TweenSystem.h"
#include "engine/Tween/Tweens.h"
#include "support/JoinedSystem.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <stdexcept>
#include <vector>

using namespace Engine;

namespace {

constexpr float STEP = 0.1f;

class TweenTest : public ::testing::Test {
protected:
    // Value, duration and end are set here, while ease, delay, loops and target are chained by
    // each test on the returned handle. The float is held by reference and must outlive the tween.
    TweenHandle ToValue(float& value, float end, float duration) {
        return Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration);
    }

    Application App;
    TestSupport::Joined<TweenSystem> Tweening{App};
    float Value = 0;
    int Completions = 0;
};

// A frame that lands exactly on a loop's end may show either end of it.
const float EITHER = std::nanf("");

void ExpectNear(const std::vector<float>& actual, const std::vector<float>& expected) {
    // A size mismatch leaves this helper at once, before the loop can index past the shorter
    // vector.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        // NaN compares unequal even to itself, so the marker for a skipped frame has to be found
        // with isnan.
        if (!std::isnan(expected[i])) {
            EXPECT_NEAR(actual[i], expected[i], 1e-3f) << "frame " << i;
        }
    }
}

TEST_F(TweenTest, FollowsItsEaseAndCompletesExactlyOnce) {
    float linear = 0;
    auto handle = ToValue(linear, 10, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++Completions; });
    ToValue(Value, 10, 0.5f); // default ease: out-quadratic

    App.Tick(STEP);
    App.Tick(STEP);
    EXPECT_NEAR(linear, 4, 1e-3f);
    EXPECT_NEAR(Value, 6.4f, 1e-3f); // 1 - (1 - 0.4)^2
    App.TickFor(0.3f, STEP);
    EXPECT_FLOAT_EQ(linear, 10);
    EXPECT_FLOAT_EQ(Value, 10);
    EXPECT_EQ(Completions, 1);
    EXPECT_FALSE(handle.IsActive());
    // A further second of frames would reveal a second completion call.
    App.TickFor(1.0f, STEP);
    EXPECT_EQ(Completions, 1);
    EXPECT_EQ(Tweening.ActiveCount(), 0);
}

TEST_F(TweenTest, DelayHoldsTheStartValueUntilItHasPassed) {
    Value = 2;
    ToValue(Value, 4, 0.4f).SetEase(Ease::Linear).SetDelay(0.3f);
    App.Tick(STEP);
    Value = 0; // moved by someone else during the delay: the tween starts from here
    App.Tick(STEP);
    EXPECT_FLOAT_EQ(Value, 0);
    App.TickFor(0.3f, STEP); // 0.2 s into the tween itself
    // Halfway from 0 to 4 is 2. Had the start value been read when the tween was made, the result
    // would be 3.
    EXPECT_NEAR(Value, 2, 1e-3f);
}

TEST_F(TweenTest, YoyoRunsBackAndRestartJumpsBack) {
    float yoyo = 0;
    float restart = 0;
    ToValue(yoyo, 10, 0.4f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++Completions; });
    ToValue(restart, 10, 0.4f).SetEase(Ease::Linear).SetLoops(2, LoopType::Restart);
    std::vector<float> restartSamples;
    std::vector<float> yoyoSamples;
    for (int i = 0; i < 9; ++i) {
        App.Tick(STEP);
        yoyoSamples.push_back(yoyo);
        restartSamples.push_back(restart);
    }
    ExpectNear(yoyoSamples, {2.5f, 5, 7.5f, 10, 7.5f, 5, 2.5f, 0, 0});
    // The fourth frame ends at 0.4 s, where rounding decides whether the first loop shows its 10
    // or the second its 0. Yoyo has no such doubt, since both loops meet at 10.
    ExpectNear(restartSamples, {2.5f, 5, 7.5f, EITHER, 2.5f, 5, 7.5f, 10, 10});
    EXPECT_EQ(Completions, 1);
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
    auto handle = ToValue(Value, 1, 0.2f).SetLoops(Tween::INFINITE_LOOPS, LoopType::Yoyo).OnComplete([&] { ++Completions; });
    // Ten seconds cover about 50 loops of 0.2 s.
    App.TickFor(10.0f, STEP);
    EXPECT_TRUE(handle.IsActive());
    EXPECT_EQ(Completions, 0);
    handle.Kill();
    // A frame passes before the count is read, so the test does not demand that Kill removes the
    // tween immediately.
    App.Tick(STEP);
    EXPECT_FALSE(handle.IsActive());
    EXPECT_EQ(Tweening.ActiveCount(), 0);
}

TEST_F(TweenTest, KillByTargetStopsOnlyThatTargetsTweensWhereTheyStand) {
    float first = 0;
    float second = 0;
    float other = 0;
    int bar = 0;
    int label = 0;
    ToValue(first, 10, 1).SetEase(Ease::Linear).SetTarget(&bar).OnComplete([&] { ++Completions; });
    ToValue(second, 10, 1).SetEase(Ease::Linear).SetTarget(&bar).OnComplete([&] { ++Completions; });
    ToValue(other, 10, 1).SetTarget(&label).OnComplete([&] { ++Completions; });
    App.TickFor(0.3f, STEP);

    // Kill returns the number of tweens it stopped. They stay at 3 and skip OnComplete, so the
    // single completion counted below comes from the label's tween.
    EXPECT_EQ(Tweens::Kill(&bar), 2);
    App.TickFor(1.0f, STEP);
    EXPECT_NEAR(first, 3, 1e-3f);
    EXPECT_NEAR(second, 3, 1e-3f);
    EXPECT_FLOAT_EQ(other, 10);
    EXPECT_EQ(Completions, 1);
    EXPECT_EQ(Tweens::Kill(&bar), 0);
}

TEST_F(TweenTest, ScaledTweenStandsStillAtTimeScaleZeroWhileUnscaledGoesOn) {
    float scaled = 0;
    float unscaled = 0;
    ToValue(scaled, 1, 0.5f).SetEase(Ease::Linear);
    ToValue(unscaled, 1, 0.5f).SetEase(Ease::Linear).SetUpdate(true);
    Time::SetTimeScale(0);
    App.TickFor(0.3f, STEP);
    EXPECT_FLOAT_EQ(scaled, 0);
    EXPECT_NEAR(unscaled, 0.6f, 1e-3f);
    Time::SetTimeScale(1);
    App.TickFor(0.3f, STEP);
    // The scaled tween has had only the last three frames, 0.3 of 0.5 s, and has lost nothing to
    // the stop.
    EXPECT_NEAR(scaled, 0.6f, 1e-3f);
    EXPECT_FLOAT_EQ(unscaled, 1);
}

TEST_F(TweenTest, RestartFromWhereItStandsTakesTheFullDurationAgain) {
    // A progress bar sent a new value: the running tween is killed where it stands and a new
    // one starts from there.
    int bar = 0;
    ToValue(Value, 0.5f, 0.5f).SetEase(Ease::InOutQuad).SetTarget(&bar);
    App.Tick(STEP);
    Tweens::Kill(&bar);
    // After 0.1 of 0.5 s the ease gives 2 * 0.2^2 = 0.08, so the bar stands at about 0.04.
    float stoppedAt = Value;
    EXPECT_GT(stoppedAt, 0);
    ToValue(Value, 1, 0.5f).SetEase(Ease::InOutQuad).SetTarget(&bar);
    App.Tick(STEP);
    EXPECT_GT(Value, stoppedAt);
    App.TickFor(0.3f, STEP);
    // Four frames into the new tween the bar is at about 0.92. Had it inherited the frame already
    // spent, it would have finished here.
    EXPECT_LT(Value, 1);
    App.Tick(STEP);
    EXPECT_FLOAT_EQ(Value, 1);
}

// Starts a tween from inside Update, once or in every frame. Target serves both as the float to
// write and as the key for Kill, and must be set before the first Update. The lambdas capture
// this, so the component has to live as long as its tween.
struct Spawner : Component {
    float* Target = nullptr;
    bool EveryFrame = false;
    bool Done = false;
    void Update() override {
        if (Done) return;
        Done = !EveryFrame;
        // Each call starts over from where the value stands, as a progress bar is driven.
        Tweens::Kill(Target);
        Tweens::To([this] { return *Target; }, [this](float v) { *Target = v; }, 1.0f, 0.5f)
            .SetEase(Ease::Linear)
            .SetTarget(Target);
    }
};

TEST_F(TweenTest, TweenMadeDuringUpdateTakesThatFramesStep) {
    GameObject::Create("Spawner").AddComponent<Spawner>().Target = &Value;
    App.Tick(STEP);
    // One step of 0.1 s out of 0.5 s gives 0.2. A tween that waited for the next frame would still
    // be at 0.
    EXPECT_NEAR(Value, 0.2f, 1e-3f);
    App.Tick(STEP);
    EXPECT_NEAR(Value, 0.4f, 1e-3f);
}

TEST_F(TweenTest, ValueSentEveryFrameKeepsTheTweenChasingIt) {
    auto& spawner = GameObject::Create("Spawner").AddComponent<Spawner>();
    spawner.Target = &Value;
    spawner.EveryFrame = true;
    // Each frame's new tween covers a fifth of the distance left: 0.2, 0.36, 0.488, 0.59, 0.67. It
    // nears 1 without arriving.
    App.TickFor(0.5f, STEP);
    EXPECT_GT(Value, 0.5f);
    EXPECT_LT(Value, 1.0f);
}

struct Bar : Component {
    float Fill = 0;
};

TEST_F(TweenTest, TweenOnADestroyedObjectEndsQuietly) {
    ScopedLogCapture log;
    auto& object = GameObject::Create("Bar");
    Bar& bar = object.AddComponent<Bar>();
    int writes = 0;
    // The lambdas hold a reference into the component, so a write after its destruction would
    // touch freed memory. SetTarget is what ties the tween to the component's life.
    Tweens::FillAmount([&bar] { return bar.Fill; }, [&bar, &writes](float v) {
            bar.Fill = v;
            ++writes;
        }, 1, 1)
        .SetTarget(&bar)
        .OnComplete([&] { ++Completions; });
    App.Tick(STEP);
    GameObject::Destroy(object);
    App.Tick(STEP); // freed at the end of this frame
    // Counted after the frame of destruction, so the test leaves open whether that frame still
    // writes.
    int writesWhileAlive = writes;
    App.TickFor(1.0f, STEP);
    EXPECT_EQ(writes, writesWhileAlive);
    EXPECT_EQ(Completions, 0);
    EXPECT_EQ(Tweening.ActiveCount(), 0);
    EXPECT_TRUE(log->Entries.empty());
}

TEST_F(TweenTest, ThrowingWriterOrCallbackIsLoggedAndEndsOnlyThatTween) {
    ScopedLogCapture log;
    float healthy = 0;
    Tweens::To([] { return 0.0f; }, [](float) { throw std::runtime_error("writer broke"); }, 1.0f, 0.3f);
    ToValue(Value, 1, 0.2f).OnComplete([] { throw std::runtime_error("callback broke"); });
    ToValue(healthy, 1, 0.5f);
    App.TickFor(0.6f, STEP);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "writer broke"));
    // The writer would be called in several frames; a single log entry shows that its tween was
    // dropped at the first throw.
    EXPECT_EQ(log->Count(LogLevel::Error, "writer broke"), 1);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "callback broke"));
    // The final value is written before the completion callback throws, so it stands.
    EXPECT_FLOAT_EQ(Value, 1);
    EXPECT_FLOAT_EQ(healthy, 1);
}

TEST_F(TweenTest, ScaleRotationAndColourHelpers) {
    auto& object = GameObject::Create("Enemy");
    Transform& transform = object.GetTransform();
    glm::quat quarterTurn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    glm::vec4 colour(0, 0, 0, 1);
    Tweens::Scale(transform, glm::vec3(2), 0.4f).SetEase(Ease::Linear);
    Tweens::Rotate(transform, quarterTurn, 0.4f).SetEase(Ease::Linear);
    Tweens::Color([&] { return colour; }, [&](glm::vec4 v) { colour = v; }, glm::vec4(1, 0.5f, 0, 0), 0.4f)
        .SetEase(Ease::Linear);
    App.TickFor(0.2f, STEP);
    EXPECT_NEAR(transform.LocalScale.x, 1.5f, 1e-4f);
    // Halfway between no rotation and a quarter turn is 45 degrees.
    EXPECT_NEAR(glm::degrees(glm::angle(transform.Rotation())), 45.0f, 0.01f);
    EXPECT_NEAR(colour.y, 0.25f, 1e-4f);
    EXPECT_NEAR(colour.w, 0.5f, 1e-4f);

    // Neither tween was given a target here, so Scale and Rotate set the transform as target
    // themselves. The colour tween has no tie to it and runs on to its end.
    EXPECT_EQ(Tweens::Kill(&transform), 2);
    App.TickFor(0.4f, STEP);
    EXPECT_NEAR(transform.LocalScale.z, 1.5f, 1e-4f);
    EXPECT_FLOAT_EQ(colour.x, 1);
}

// Uses no fixture, because the fixture would join a tween system.
TEST(TweenWithoutSystemTest, IsDroppedWithAnError) {
    Application app;
    ScopedLogCapture log;
    float value = 0;
    auto handle = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.1f);
    EXPECT_FALSE(handle.IsActive());
    handle.SetEase(Ease::Linear).OnComplete([] {}); // harmless on an empty handle
    EXPECT_TRUE(log->Contains(LogLevel::Error, "no tween system"));
    EXPECT_EQ(Tweens::Kill(&value), 0);
}

} // namespace

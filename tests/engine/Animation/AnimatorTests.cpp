/*
 * Tests the Animator's state logic without tracks: parameters, triggers, clip time and update
 * modes. The fixture puts an Animator on a new object and gives it the popup controller; a test
 * then sets parameters, advances time through App.Tick or App.TickFor, and reads the current state
 * back. Setting a trigger changes no state by itself, so a tick has to follow before the new state
 * can be seen.
 */
#include "engine/Animation/Animator.h"
#include "engine/App/Application.h"
#include "engine/Core/Log.h"
#include "engine/Core/Time.h"
#include "engine/Scene/GameObject.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

AnimatorController PopupController() {
    AnimatorController controller;
    // Idle is the default but not the first clip, so a default state taken from the list order
    // would show up as Open.
    controller.Clips = {{"Open", 0.25f}, {"Idle", 1.0f}, {"Close", 0.5f}};
    // The third value is the float default and the fourth the bool default, which is why IsMoving
    // passes a 0 before its true.
    controller.Parameters = {{"Close", AnimatorParameterType::Trigger},
                             {"IsMoving", AnimatorParameterType::Bool, 0, true},
                             {"MoveSpeed", AnimatorParameterType::Float, 2.0f}};
    controller.DefaultState = "Idle";
    controller.TriggerStates = {{"Close", "Close"}};
    return controller;
}

class AnimatorTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so App exists before the initializer of Subject
    // creates its object.
    Application App;
    Animator& Subject = MakeAnimator();

    static Animator& MakeAnimator() {
        Animator& animator = GameObject::Create("Popup").AddComponent<Animator>();
        animator.SetController(PopupController());
        return animator;
    }
};

TEST(AnimatorHashTest, HashIsStableAndTellsNamesApart) {
    EXPECT_EQ(Animator::StringToHash("Death"), Animator::StringToHash(std::string("Death")));
    EXPECT_NE(Animator::StringToHash("Death"), Animator::StringToHash("death"));
    EXPECT_NE(Animator::StringToHash("IsMoving"), Animator::StringToHash("IsFrozen"));
}

TEST_F(AnimatorTest, DeclaredParametersStartAtTheirDefaultsAndTakeNewValuesByHash) {
    int moving = Animator::StringToHash("IsMoving");
    int speed = Animator::StringToHash("MoveSpeed");
    EXPECT_TRUE(Subject.HasParameter(moving));
    EXPECT_TRUE(Subject.HasParameter(Animator::StringToHash("Close")));
    EXPECT_FALSE(Subject.HasParameter(Animator::StringToHash("SwitchActivity")));
    EXPECT_TRUE(Subject.GetBool(moving));
    EXPECT_FLOAT_EQ(Subject.GetFloat(speed), 2.0f);

    Subject.SetBool(moving, false);
    Subject.SetFloat("MoveSpeed", 0.5f);
    EXPECT_FALSE(Subject.GetBool(moving));
    EXPECT_FLOAT_EQ(Subject.GetFloat(speed), 0.5f);
}

TEST_F(AnimatorTest, UndeclaredOrMistypedParameterIsIgnoredWithAWarning) {
    ScopedLogCapture log;
    Subject.SetBool("SwitchActivity", true);
    Subject.SetBool("MoveSpeed", true);  // declared, but as a float
    Subject.SetTrigger("Jump");
    // These reads come before the count, so the total of three leaves room for one warning per
    // setter call and none from the getters.
    EXPECT_FALSE(Subject.GetBool(Animator::StringToHash("SwitchActivity")));
    EXPECT_FLOAT_EQ(Subject.GetFloat(Animator::StringToHash("MoveSpeed")), 2.0f);
    EXPECT_EQ(log->Count(LogLevel::Warning, "Animator:"), 3);
}

TEST_F(AnimatorTest, TriggerPlaysItsStateForOneClipLengthThenReturnsToTheDefault) {
    EXPECT_EQ(Subject.CurrentState(), "Idle");
    EXPECT_FLOAT_EQ(Subject.CurrentStateLength(), 1.0f);

    Subject.SetTrigger("Close");
    EXPECT_EQ(Subject.CurrentState(), "Idle");  // consumed on the next update
    // The tick that consumes the trigger also advances the new state: Close is at 0.1 s here, at
    // 0.4 s after the next 0.3 s, and the last 0.1 s reaches its length of 0.5 s.
    App.Tick(0.1f);
    EXPECT_EQ(Subject.CurrentState(), "Close");
    EXPECT_FLOAT_EQ(Subject.CurrentStateLength(), 0.5f);
    EXPECT_FALSE(Subject.IsTriggerSet(Animator::StringToHash("Close")));

    App.TickFor(0.3f, 0.1f);
    EXPECT_EQ(Subject.CurrentState(), "Close");
    App.Tick(0.1f);
    EXPECT_EQ(Subject.CurrentState(), "Idle");
}

TEST_F(AnimatorTest, DefaultStateLoopsAndSpeedScalesPlayback) {
    Subject.SetSpeed(2.0f);
    App.TickFor(0.6f, 0.1f);
    EXPECT_NEAR(Subject.CurrentStateTime(), 0.2f, 1e-4f);  // 1.2 s of clip time wrapped once
    EXPECT_EQ(Subject.CurrentState(), "Idle");
}

TEST_F(AnimatorTest, NormalModeStandsStillWhileTheGameIsStoppedUnscaledModeGoesOn) {
    Animator& unscaled = MakeAnimator();
    unscaled.UpdateMode = AnimatorUpdateMode::UnscaledTime;
    Subject.SetTrigger("Close");
    unscaled.SetTrigger("Close");
    // With the scale at 0 the scaled animator still consumes its trigger and enters Close, but its
    // clip time stays at 0. The unscaled one runs for 1 s, past the 0.5 s of Close, and is back in
    // Idle.
    Time::SetTimeScale(0);
    App.TickFor(1.0f, 0.1f);
    EXPECT_EQ(Subject.CurrentState(), "Close");
    EXPECT_FLOAT_EQ(Subject.CurrentStateTime(), 0.0f);
    EXPECT_EQ(unscaled.CurrentState(), "Idle");
}

TEST_F(AnimatorTest, ClipListKeepsItsAuthoredOrder) {
    ASSERT_EQ(Subject.Clips().size(), 3u);
    EXPECT_EQ(Subject.Clips().front().Name, "Open");
    EXPECT_FLOAT_EQ(Subject.Clips().front().Length, 0.25f);
}

} // namespace

/*
 * Checks what a playing or evaluated timeline does to the scene: switching objects on and off,
 * moving them, setting animator parameters, and handing the view to a cutscene camera. Tests build
 * a Timeline, give it to the player, and then either play it and tick the Application or set a
 * time and call Evaluate to see a single moment. Expected poses are worked out from the rest pose
 * in SetUp, because moves are relative to it. The camera tests at the end add a CameraBrain, which
 * reacts to the switched objects and not to the player.
 */
#include "bench/AllocationCounter.h"
#include "engine/Animation/Animator.h"
#include "engine/App/Application.h"
#include "engine/CameraRig/CameraBrain.h"
#include "engine/CameraRig/FollowCamera.h"
#include "engine/Core/Log.h"
#include "engine/Scene/GameObject.h"
#include "engine/Timeline/TimelinePlayer.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <string>

using namespace Engine;

namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The rest pose is neither 0 nor 1, so a move that replaced it, instead of adding to the position
// or multiplying the scale, would show.
const glm::vec3 REST_POSITION{1.0f, 1.0f, 1.0f};
const glm::vec3 REST_SCALE{2.0f};

// A cutscene's player with a prop two levels down and a walker with an animator.
class TimelineTracksTest : public ::testing::Test {
protected:
    Application App;
    GameObject& Root = GameObject::Create("Cutscene");
    TimelinePlayer& Player = Root.AddComponent<TimelinePlayer>();
    // Tracks find parts by their path below the player's object: the prop is "Stage/Prop", the
    // walker just "Walker".
    GameObject& Stage = GameObject::Create("Stage", &Root.GetTransform());
    GameObject& Prop = GameObject::Create("Prop", &Stage.GetTransform());
    GameObject& Walker = GameObject::Create("Walker", &Root.GetTransform());
    Animator& WalkerAnimator = Walker.AddComponent<Animator>();

    void SetUp() override {
        Prop.GetTransform().SetLocalPosition(REST_POSITION);
        Prop.GetTransform().SetLocalScale(REST_SCALE);
        AnimatorController controller;
        // The 0.25 is the default of Pace, which the parameter test expects until the first key is
        // reached.
        controller.Parameters = {{"IsMoving", AnimatorParameterType::Bool},
                                 {"Pace", AnimatorParameterType::Float, 0.25f}};
        WalkerAnimator.SetController(controller);
    }

    // Evaluate shows the tracks at the end, so it has to run before Stop puts the time back to 0.
    void Skip() {
        Player.SetTime(Player.Duration());
        Player.Evaluate();
        Player.Stop();
    }
};

Timeline Lasting(float duration) {
    Timeline timeline;
    timeline.Duration = duration;
    return timeline;
}

TEST_F(TimelineTracksTest, AnActivationTrackSwitchesItsObjectOnlyWithinItsSpans) {
    Timeline timeline = Lasting(4);
    timeline.Activations = {{"Stage/Prop", {{1, 2}, {3, 3.5f}}}};
    Player.SetTimeline(timeline);
    struct Moment {
        float Frame;
        bool Active;
    };
    Player.Play();
    EXPECT_FALSE(Prop.ActiveSelf());  // active in the scene, off where the timeline starts
    // A span includes its start and leaves out its end. The frames add up to 0.5, 1, 1.75, 2, 3.25
    // and 3.5 s, so the prop is on at exactly 1 and off at exactly 2 and 3.5.
    for (Moment moment : {Moment{0.5f, false}, Moment{0.5f, true}, Moment{0.75f, true}, Moment{0.25f, false},
                          Moment{1.25f, true}, Moment{0.25f, false}}) {
        App.Tick(moment.Frame);
        EXPECT_EQ(Prop.ActiveSelf(), moment.Active) << "at " << Player.CurrentTime();
    }
}

TEST_F(TimelineTracksTest, ASpanPastTheEndKeepsItsObjectOnOnceSkippedAndOnceStopped) {
    Timeline timeline = Lasting(2);
    timeline.Activations = {{"Walker", {{0, 2}}}, {"Stage/Prop", {{1, 5}}}};
    Player.SetTimeline(timeline);
    Player.Play();
    EXPECT_TRUE(Walker.ActiveSelf());
    EXPECT_FALSE(Prop.ActiveSelf());
    Skip();
    // At the end, 2 s, the walker's span is just over, while the prop's runs on to 5 and still
    // holds.
    EXPECT_FALSE(Walker.ActiveSelf());
    EXPECT_TRUE(Prop.ActiveSelf());
    App.Tick(1);  // stopped: the objects stay as the end left them
    EXPECT_TRUE(Prop.ActiveSelf());
}

TEST_F(TimelineTracksTest, AnObjectTheTimelineSwitchedOffIsStillFoundByItsPath) {
    Stage.SetActive(false);
    Timeline timeline = Lasting(2);
    timeline.Activations = {{"Stage", {{1, 2}}}};
    timeline.Moves = {{"Stage/Prop", AnimatedProperty::Offset, KeyInterpolation::Linear, {{0, {0, 0, 0, 0}}, {2, {4, 0, 0, 0}}}}};
    Player.SetTimeline(timeline);
    Player.Play();
    App.Tick(1.5f);
    EXPECT_TRUE(Stage.ActiveSelf());
    // 1.5 of 2 s along an offset of 4 gives 3. Stage was off when the player looked for the prop,
    // so the lookup has to pass through inactive objects.
    ExpectNear(Prop.GetTransform().LocalPosition, REST_POSITION + glm::vec3(3, 0, 0));
}

// Each case gives the whole local pose, so a track that disturbs a property other than its own
// fails too.
struct MoveCase {
    const char* Name;
    AnimationTrack Track;
    double Time;
    glm::vec3 Position;
    glm::vec3 Scale;
    glm::quat Rotation;
};

class TimelineMoveTest : public TimelineTracksTest, public ::testing::WithParamInterface<MoveCase> {};

// Has two keys, the property's neutral value at 0 and the given one at 2 s. The test's timeline
// lasts 4 s, which leaves room to look past the last key.
AnimationTrack Move(AnimatedProperty property, glm::vec4 to, KeyInterpolation interpolation = KeyInterpolation::Linear) {
    return AnimationTrack{"Stage/Prop", property, interpolation, {{0, NeutralValue(property)}, {2, to}}};
}

// The first number is w, so this is the identity.
const glm::quat UNTURNED{1, 0, 0, 0};

TEST_P(TimelineMoveTest, MovesItsPartRelativeToWhereItRested) {
    const MoveCase& c = GetParam();
    Timeline timeline = Lasting(4);
    timeline.Moves = {c.Track};
    Player.SetTimeline(timeline);
    // Looks at one moment without playing: SetTime picks it, and Evaluate applies the tracks to
    // the part.
    Player.SetTime(c.Time);
    Player.Evaluate();
    const Transform& prop = Prop.GetTransform();
    ExpectNear(prop.LocalPosition, c.Position);
    ExpectNear(prop.LocalScale, c.Scale);
    // A quaternion and its negative are the same rotation, so a dot product of 1 or -1 means a
    // match.
    EXPECT_NEAR(std::abs(glm::dot(prop.LocalRotation, c.Rotation)), 1.0f, 1e-5f);
}

// At 1 s, half of the offset {4, 0, -2} is {2, 0, -1}, which added to the rest at {1, 1, 1} gives
// {3, 1, 0}; at 3.5 s the last key still holds and gives {5, 1, -1}. A step track stays on its
// first key right up to the next, so at 1.9 s nothing has moved. Scale multiplies: 2 * {0.5, 0.5,
// 2} is {1, 1, 4}. Rotation is half of 180 degrees about y.
INSTANTIATE_TEST_SUITE_P(
    Properties, TimelineMoveTest,
    ::testing::Values(
        MoveCase{"OffsetHalfway", Move(AnimatedProperty::Offset, {4, 0, -2, 0}), 1, {3, 1, 0}, REST_SCALE, UNTURNED},
        MoveCase{"OffsetHoldsTheLastKeyAfterIt", Move(AnimatedProperty::Offset, {4, 0, -2, 0}), 3.5, {5, 1, -1},
                 REST_SCALE, UNTURNED},
        MoveCase{"OffsetStepHoldsTheFirstKey", Move(AnimatedProperty::Offset, {4, 0, 0, 0}, KeyInterpolation::Step),
                 1.9, REST_POSITION, REST_SCALE, UNTURNED},
        MoveCase{"ScaleMultipliesTheRest", Move(AnimatedProperty::Scale, {0.5f, 0.5f, 2, 0}), 2, REST_POSITION,
                 {1, 1, 4}, UNTURNED},
        MoveCase{"RotationTurnsInDegrees", Move(AnimatedProperty::Rotation, {0, 180, 0, 0}), 1, REST_POSITION,
                 REST_SCALE, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0))}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.Name); });

TEST_F(TimelineTracksTest, ReplayingMovesFromTheSameRestNotFromWhereTheLastPlayEnded) {
    Timeline timeline = Lasting(2);
    timeline.Moves = {Move(AnimatedProperty::Offset, {4, 0, 0, 0})};
    Player.SetTimeline(timeline);
    Player.Play();
    App.Tick(3);
    ExpectNear(Prop.GetTransform().LocalPosition, REST_POSITION + glm::vec3(4, 0, 0));
    // The first run left the prop at x = 1 + 4 = 5. Halfway through the second it has to be at 1 +
    // 2 = 3; starting from where it stood would give 7.
    Player.Play();
    App.Tick(1);
    ExpectNear(Prop.GetTransform().LocalPosition, REST_POSITION + glm::vec3(2, 0, 0));
}

TEST_F(TimelineTracksTest, ParameterTracksHoldEachKeyAndLeaveTheParameterAloneBeforeTheFirst) {
    Timeline timeline = Lasting(4);
    timeline.Parameters = {{"Walker", "IsMoving", AnimatorParameterType::Bool, {{1, 1}, {3, 0}}},
                           {"Walker", "Pace", AnimatorParameterType::Float, {{2, 0.75f}, {2.5f, 1.5f}}}};
    Player.SetTimeline(timeline);
    WalkerAnimator.SetBool("IsMoving", true);  // set by play before the cutscene: left alone until the first key
    struct Moment {
        double Time;
        bool Moving;
        float Pace;
    };
    // Keys are held, not blended: at 2.25 s Pace is still 0.75, where a blend towards 1.5 would
    // have reached 1.125.
    for (Moment moment : {Moment{0.5, true, 0.25f}, Moment{1, true, 0.25f}, Moment{2.25, true, 0.75f},
                          Moment{3, false, 1.5f}, Moment{4, false, 1.5f}}) {
        Player.SetTime(moment.Time);
        Player.Evaluate();
        EXPECT_EQ(WalkerAnimator.GetBool(Animator::StringToHash("IsMoving")), moment.Moving) << "at " << moment.Time;
        EXPECT_FLOAT_EQ(WalkerAnimator.GetFloat(Animator::StringToHash("Pace")), moment.Pace) << "at " << moment.Time;
    }
    // The key at 3 s had made it false. Back at 0.5 s no key applies, so the track must not write
    // that last value over this one.
    WalkerAnimator.SetBool("IsMoving", true);
    Player.SetTime(0.5);
    Player.Evaluate();
    EXPECT_TRUE(WalkerAnimator.GetBool(Animator::StringToHash("IsMoving")));  // before the first key again
}

TEST_F(TimelineTracksTest, MissingPartsAndParametersAreLoggedOnceAndSkipped) {
    ScopedLogCapture log;
    Timeline timeline = Lasting(2);
    timeline.Activations = {{"Stage/Nobody", {{0, 2}}}};
    timeline.Moves = {{"Ghost", AnimatedProperty::Offset, KeyInterpolation::Linear, {{0, {1, 0, 0, 0}}}}};
    timeline.Parameters = {{"Walker", "Jumping", AnimatorParameterType::Bool, {{0, 1}}},
                           {"Stage", "IsMoving", AnimatorParameterType::Bool, {{0, 1}}}};
    Player.SetTimeline(timeline);
    Player.Play();
    App.Tick(0.5f);
    App.Tick(0.5f);
    // One warning for each of the four tracks without a target; the two frames after Play add no
    // more.
    EXPECT_EQ(log->Count(LogLevel::Warning, "TimelinePlayer on Cutscene"), 4);
    EXPECT_TRUE(log->Contains("\"Stage/Nobody\" that is missing"));
    EXPECT_TRUE(log->Contains("\"Ghost\" that is missing"));
    // An animator that lacks the parameter and an object without an animator give the same
    // message.
    EXPECT_TRUE(log->Contains("\"Walker\" has no animator with a parameter \"Jumping\""));
    EXPECT_TRUE(log->Contains("\"Stage\" has no animator with a parameter \"IsMoving\""));
    EXPECT_TRUE(Player.IsPlaying());
}

TEST_F(TimelineTracksTest, AnEmptyPathIsThePlayersOwnObject) {
    Timeline timeline = Lasting(2);
    timeline.Moves = {{"", AnimatedProperty::Offset, KeyInterpolation::Linear, {{0, {0, 0, 0, 0}}, {2, {0, 2, 0, 0}}}}};
    Player.SetTimeline(timeline);
    Player.Play();
    App.Tick(1);
    // Halfway along an offset of 2 in y, from a root that started at the origin.
    ExpectNear(Root.GetTransform().LocalPosition, {0, 1, 0});
}

TEST_F(TimelineTracksTest, AnObjectSwitchedOnWhoseHookStopsThePlayerEndsTheEvaluation) {
    // Its enabling hook stops the cutscene: the move after it is not shown.
    class StopsOnEnable : public Component {
    public:
        TimelinePlayer* Player = nullptr;

    protected:
        void OnEnable() override {
            // The pointer is set after AddComponent has returned, so a hook that ran earlier would
            // find null.
            if (Player) Player->Stop();
        }
    };
    // Switched off beforehand, so it is the timeline's switch at 1 s that enables the component.
    Stage.SetActive(false);
    Stage.AddComponent<StopsOnEnable>().Player = &Player;
    Timeline timeline = Lasting(2);
    timeline.Activations = {{"Stage", {{1, 2}}}};
    timeline.Moves = {Move(AnimatedProperty::Offset, {4, 0, 0, 0})};
    int stops = 0;
    Player.OnStopped.Subscribe([&](TimelinePlayer&) { ++stops; });
    Player.SetTimeline(timeline);
    Player.Play();
    App.Tick(0.5f);
    ExpectNear(Prop.GetTransform().LocalPosition, REST_POSITION + glm::vec3(1, 0, 0));
    App.Tick(0.5f);
    EXPECT_TRUE(Stage.ActiveSelf());
    EXPECT_EQ(stops, 1);
    // Activations are applied before moves. The switch at 1 s stops the player through the hook,
    // so the offset stays at the 1 of the previous frame and doesn't reach the 2 due at this time.
    ExpectNear(Prop.GetTransform().LocalPosition, REST_POSITION + glm::vec3(1, 0, 0));
}

TEST_F(TimelineTracksTest, APlayingFrameTouchesNoHeapWhileItMovesSetsParametersAndFiresSignals) {
    Timeline timeline = Lasting(2);
    timeline.Moves = {Move(AnimatedProperty::Offset, {4, 0, 0, 0}), Move(AnimatedProperty::Rotation, {0, 90, 0, 0})};
    timeline.Parameters = {{"Walker", "IsMoving", AnimatorParameterType::Bool, {{0, 1}, {1, 0}}},
                           {"Walker", "Pace", AnimatorParameterType::Float, {{0, 0.5f}, {1.5f, 1}}}};
    // The beats run from 0.05 to 0.05 + 19 * 0.09 = 1.76 s, all inside the 1.8 s played below.
    for (int i = 0; i < 20; ++i) timeline.Signals.push_back({0.05f + 0.09f * static_cast<float>(i), "Beat"});
    int beats = 0;
    Player.OnSignal("Beat").Subscribe([&] { ++beats; });
    Player.SetTimeline(timeline);
    Player.Play();  // finds the parts: that allocates, once
    AllocationCounter::Scope count;
    // Advances the player directly, so the count isn't mixed with the rest of an application
    // frame. 90 * 0.02 = 1.8 s also stays short of the end at 2 s, so no stop takes part.
    for (int frame = 0; frame < 90; ++frame) Player.Advance(0.02);
    EXPECT_EQ(count.Count(), 0);
    EXPECT_EQ(beats, 20);
    EXPECT_TRUE(Player.IsPlaying());
}

// The real camera's brain follows a hero; the cutscene's camera waits switched off under the player.
class TimelineCameraTest : public ::testing::Test {
protected:
    Application App;
    GameObject& Hero = GameObject::Create("Hero");
    FollowCamera& Follow = GameObject::Create("FollowCamera").AddComponent<FollowCamera>();
    CameraBrain& Brain = GameObject::Create("MainCamera").AddComponent<CameraBrain>();
    GameObject& Root = GameObject::Create("StartCutscene");
    TimelinePlayer& Player = Root.AddComponent<TimelinePlayer>();
    GameObject& ShotObject = GameObject::Create("Camera", &Root.GetTransform());
    FollowCamera& Shot = ShotObject.AddComponent<FollowCamera>();

    const glm::vec3 SHOT_START{10, 4, 0};

    void SetUp() override {
        Follow.SetFollow(&Hero.GetTransform());
        Follow.FollowOffset = {0, 5, -5};
        Brain.BlendTime = 0.5f;
        // Has to outrank the follow camera, so that the brain picks the shot merely because its
        // object is on.
        Shot.Priority = 20;
        ShotObject.GetTransform().SetLocalPosition(SHOT_START);
        // If the shot were on from the start, the brain would take it before the cutscene plays.
        ShotObject.SetActive(false);

        Timeline timeline;
        timeline.Duration = 3;
        timeline.Activations = {{"Camera", {{0.5f, 2.5f}}}};
        // 6 units in 3 s, so the shot moves 2 a second along z.
        timeline.Moves = {{"Camera", AnimatedProperty::Offset, KeyInterpolation::Linear,
                           {{0, {0, 0, 0, 0}}, {3, {0, 0, 6, 0}}}}};
        Player.SetTimeline(timeline);
    }

    glm::vec3 ViewPosition() const { return Brain.GetTransform().Position(); }
};

TEST_F(TimelineCameraTest, ACameraTheTimelineSwitchesOnTakesTheViewThroughTheBlendAndGivesItBack) {
    App.Tick(0.25f);
    ASSERT_EQ(Brain.LiveCamera(), &Follow);
    const glm::vec3 followView = ViewPosition();
    // The hero stands at the origin, so the view is the follow offset itself.
    ExpectNear(followView, {0, 5, -5});

    Player.Play();
    App.Tick(0.25f);
    EXPECT_EQ(Brain.LiveCamera(), &Follow);  // not on before its span
    App.Tick(0.25f);                          // 0.5 s: switched on, a quarter second into the blend
    EXPECT_EQ(Brain.LiveCamera(), &Shot);
    EXPECT_TRUE(Brain.IsBlending());
    const glm::vec3 halfway = ViewPosition();
    // More than 1 away from both cameras means a blend and not a cut. The shot stands at z = 1 by
    // now, and 0.25 of the 0.5 s blend has passed.
    EXPECT_GT(glm::length(halfway - followView), 1.0f);
    EXPECT_GT(glm::length(halfway - (SHOT_START + glm::vec3(0, 0, 1))), 1.0f);
    App.Tick(0.25f);  // 0.75 s: the blend is over and the view moves with the timeline's camera
    EXPECT_FALSE(Brain.IsBlending());
    ExpectNear(ViewPosition(), SHOT_START + glm::vec3(0, 0, 1.5f));
    App.Tick(1);
    // At 1.75 s the shot has moved 2 * 1.75 = 3.5.
    ExpectNear(ViewPosition(), SHOT_START + glm::vec3(0, 0, 3.5f));

    // Reaches 2.25 s, still inside the span that ends at 2.5.
    App.Tick(0.5f);
    EXPECT_EQ(Brain.LiveCamera(), &Shot);
    App.Tick(0.25f);  // 2.5 s: switched off, the view blends back to the follow camera
    EXPECT_FALSE(ShotObject.ActiveSelf());
    EXPECT_EQ(Brain.LiveCamera(), &Follow);
    EXPECT_TRUE(Brain.IsBlending());
    // Reaches the end at 3 s, where the player stops; the blend back was 0.25 s old and needed
    // only as much again.
    App.Tick(0.5f);
    EXPECT_FALSE(Player.IsPlaying());
    EXPECT_FALSE(Brain.IsBlending());
    ExpectNear(ViewPosition(), followView);
}

TEST_F(TimelineCameraTest, ASkipWhileTheCutsceneCameraShowsSwitchesItOffAndTheViewBlendsBack) {
    App.Tick(0.25f);
    const glm::vec3 followView = ViewPosition();
    Player.Play();
    App.Tick(1);
    ASSERT_EQ(Brain.LiveCamera(), &Shot);
    // At 3 s the span is over, so Evaluate switches the shot off. Stop leaves objects as they are,
    // so without Evaluate the shot would stay on and keep the view.
    Player.SetTime(Player.Duration());
    Player.Evaluate();
    Player.Stop();
    EXPECT_FALSE(ShotObject.ActiveSelf());
    // The brain follows in its own update, so the change of camera shows only after a frame; the
    // next 0.5 s completes the blend.
    App.Tick(0.25f);
    EXPECT_EQ(Brain.LiveCamera(), &Follow);
    EXPECT_TRUE(Brain.IsBlending());
    App.Tick(0.5f);
    ExpectNear(ViewPosition(), followView);
}

} // namespace

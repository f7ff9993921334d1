/*
 * Tests that clip tracks reach the parts of an object tree and let go of them again. The fixture
 * builds Hero, Model and Body, and Play wraps the clip under test in a controller that also has
 * Jump and Walk states. Ticking the App moves the Animator on, and the tests then read Body's
 * transform or the colour of a part. Two parameter tables cover sampled values and looping; the
 * other tests cover state changes, rest poses, missing or destroyed parts and shared data. Body's
 * rest pose is set in SetUp, before a test calls Play.
 */
#include "engine/Animation/Animator.h"
#include "engine/Animation/IAnimatedPart.h"
#include "engine/App/Application.h"
#include "engine/Core/Log.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Scene/GameObject.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <string>

using namespace Engine;

namespace {

// Stands in for a renderer: shows a colour.
class ColourPart : public Component, public IAnimatedPart {
public:
    // Tests that let go of the colour expect exactly this value back.
    glm::vec4 Colour{0.2f, 0.4f, 0.6f, 1.0f};

    // Answering false for the other properties leaves offset, scale and rotation to the transform.
    bool ShowsAnimated(AnimatedProperty property) const override {
        return property == AnimatedProperty::Colour || property == AnimatedProperty::Alpha;
    }
    glm::vec4 AnimatedValue(AnimatedProperty property) const override {
        // Alpha travels in x, the component SetAnimatedValue reads; the scalar constructor merely
        // fills the other three with the same number.
        return property == AnimatedProperty::Alpha ? glm::vec4(Colour.w) : Colour;
    }
    void SetAnimatedValue(AnimatedProperty property, const glm::vec4& value) override {
        if (property == AnimatedProperty::Alpha) {
            // Only w changes, so an alpha track leaves the red, green and blue of the part alone.
            Colour.w = value.x;
        } else {
            Colour = value;
        }
    }
};

// Neither rest value is neutral, so a track that replaced the rest instead of adding to it or
// multiplying it would give a different result.
const glm::vec3 REST_POSITION{0.0f, 1.0f, 0.0f};
const glm::vec3 REST_SCALE{2.0f};

AnimationTrack Track(AnimatedProperty property, glm::vec4 from, glm::vec4 to,
                     KeyInterpolation interpolation = KeyInterpolation::Linear, std::string part = "Model/Body") {
    // With keys at 0 s and 1 s, the time in seconds is also the fraction of the way between the
    // two values.
    return AnimationTrack{std::move(part), property, interpolation, {{0.0f, from}, {1.0f, to}}};
}

// A hero with a body two levels down, so that tracks find their part by a path.
class AnimatorTracksTest : public ::testing::Test {
protected:
    // The order of these members matters: each object needs its parent's transform, and Paint
    // needs Body. Subject sits on Hero, so the path "Model/Body" starts below Hero.
    Application App;
    GameObject& Hero = GameObject::Create("Hero");
    GameObject& Model = GameObject::Create("Model", &Hero.GetTransform());
    GameObject& Body = GameObject::Create("Body", &Model.GetTransform());
    ColourPart& Paint = Body.AddComponent<ColourPart>();
    Animator& Subject = Hero.AddComponent<Animator>();

    void SetUp() override {
        Body.GetTransform().LocalPosition = REST_POSITION;
        Body.GetTransform().LocalScale = REST_SCALE;
    }

    // Plays `clip` as the default state, with "Jump" and "IsMoving" states around it.
    void Play(AnimationClip clip) {
        AnimatorController controller;
        // The clip under test goes first and Jump second; the default state and the renderer test
        // rely on these positions.
        controller.Clips = {std::move(clip), {"Jump", 0.5f, {Track(AnimatedProperty::Offset, {0, 0, 0, 0}, {0, 4, 0, 0})}},
                            {"Walk", 1.0f, {Track(AnimatedProperty::Scale, {1, 1, 1, 0}, {1, 2, 1, 0})}}};
        controller.Parameters = {{"Jump", AnimatorParameterType::Trigger}, {"IsMoving", AnimatorParameterType::Bool}};
        // Read from the stored clip, because the parameter has been moved from by now.
        controller.DefaultState = controller.Clips.front().Name;
        controller.TriggerStates = {{"Jump", "Jump"}};
        controller.BoolStates = {{"IsMoving", "Walk"}};
        Subject.SetController(std::move(controller));
    }

    glm::vec3 Position() const { return Body.GetTransform().LocalPosition; }
    glm::vec3 Scale() const { return Body.GetTransform().LocalScale; }
};

// For interpolated poses, where rounding is expected. Poses that must be restored exactly are
// compared with EXPECT_EQ instead.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// One row of the property table. Expected includes the rest pose where the property builds on it,
// and unused components are 0.
struct TrackCase {
    const char* Name;
    AnimationTrack Track;
    float Time;
    glm::vec4 Expected;  // what the part shows: position, scale, forward, colour or alpha in x
};

class TrackCaseTest : public AnimatorTracksTest, public ::testing::WithParamInterface<TrackCase> {};

TEST_P(TrackCaseTest, PartShowsTheTrackAtThatTime) {
    const TrackCase& c = GetParam();
    Play({"Idle", 1.0f, {c.Track}});
    // A single tick from the start of the default state puts the clip at exactly this time.
    App.Tick(c.Time);
    glm::vec4 shown{0.0f};
    switch (c.Track.Property) {
    case AnimatedProperty::Offset: shown = glm::vec4(Position(), 0); break;
    case AnimatedProperty::Scale: shown = glm::vec4(Scale(), 0); break;
    // A quaternion is awkward to compare, so the test turns the forward axis, +z, and checks where
    // it points.
    case AnimatedProperty::Rotation: shown = glm::vec4(Body.GetTransform().LocalRotation * glm::vec3(0, 0, 1), 0); break;
    case AnimatedProperty::Colour: shown = Paint.Colour; break;
    case AnimatedProperty::Alpha: shown = glm::vec4(Paint.Colour.w, 0, 0, 0); break;
    }
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(shown[i], c.Expected[i], 1e-4f) << "component " << i;
}

// Sine and cosine of 45 degrees, the yaw halfway between 0 and 90.
const float HALF_SQRT2 = 0.70710678f;
// Equals (1 - cos(pi / 4)) / 2.
const float SINE_QUARTER = 0.14644661f;  // in-out sine at a quarter of the way

// Halfway, the offset is (1, 1, 0) and the rest adds (0, 1, 0), giving (1, 2, 0); the scale is (2,
// 1, 1) times the rest of 2, giving (4, 2, 2). Step still holds the first key at 0.9 s, so y stays
// 1. The lambda makes each Name part of the test name, so names must be unique and contain only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Properties, TrackCaseTest,
    ::testing::Values(
        TrackCase{"OffsetAddsToRest", Track(AnimatedProperty::Offset, {0, 0, 0, 0}, {2, 2, 0, 0}), 0.5f, {1, 2, 0, 0}},
        TrackCase{"OffsetStepHoldsTheKey",
                  Track(AnimatedProperty::Offset, {0, 0, 0, 0}, {0, 2, 0, 0}, KeyInterpolation::Step), 0.9f,
                  {0, 1, 0, 0}},
        TrackCase{"OffsetEasesInOut",
                  Track(AnimatedProperty::Offset, {0, 0, 0, 0}, {0, 2, 0, 0}, KeyInterpolation::EaseInOut), 0.25f,
                  {0, 1 + 2 * SINE_QUARTER, 0, 0}},
        TrackCase{"ScaleMultipliesRest", Track(AnimatedProperty::Scale, {1, 1, 1, 0}, {3, 1, 1, 0}), 0.5f, {4, 2, 2, 0}},
        TrackCase{"PositiveYawTurnsForwardTowardRight",
                  Track(AnimatedProperty::Rotation, {0, 0, 0, 0}, {0, 90, 0, 0}), 0.5f,
                  {HALF_SQRT2, 0, HALF_SQRT2, 0}},
        TrackCase{"ColourIsAbsolute", Track(AnimatedProperty::Colour, {1, 1, 1, 1}, {1, 0, 0, 1}), 0.5f,
                  {1, 0.5f, 0.5f, 1}},
        TrackCase{"AlphaAlone", Track(AnimatedProperty::Alpha, {1, 0, 0, 0}, {0, 0, 0, 0}), 0.25f, {0.75f, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<TrackCase>& info) { return std::string(info.param.Name); });

// One row of the looping table. ExpectedY is the local height of Body, so it includes the rest
// height of 1.
struct WrapCase {
    const char* Name;
    bool Loop;
    float Elapsed;
    float ExpectedY;
};

class WrapCaseTest : public AnimatorTracksTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(WrapCaseTest, StayingStateLoopsOrHoldsItsLastPose) {
    const WrapCase& c = GetParam();
    Play({"Idle", 1.0f, {Track(AnimatedProperty::Offset, {0, 0, 0, 0}, {0, 2, 0, 0})}, c.Loop});
    App.TickFor(c.Elapsed, 0.05f);
    // Looser than the other checks, since many small steps add up their rounding.
    EXPECT_NEAR(Position().y, c.ExpectedY, 1e-3f);
}

// Looping, 1.25 s wraps to 0.25 s, where the offset is 0.5 and the height 1.5. Without looping the
// last key holds, 2 above the rest of 1, however long the state stays.
INSTANTIATE_TEST_SUITE_P(Wraps, WrapCaseTest,
                         ::testing::Values(WrapCase{"LoopStartsOver", true, 1.25f, 1.5f},
                                           WrapCase{"ClampHolds", false, 1.25f, 3.0f},
                                           WrapCase{"ClampHoldsLongAfter", false, 7.0f, 3.0f}),
                         [](const ::testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.Name); });

TEST_F(AnimatorTracksTest, TriggerStateMovesThePartForOneClipLengthThenRestoresItsRest) {
    Play({"Idle", 1.0f});
    Subject.SetTrigger("Jump");
    App.Tick(0.25f);
    EXPECT_EQ(Subject.CurrentState(), "Jump");
    ExpectNear(Position(), {0, 2, 0});  // a quarter of the way up the keys, which run past the clip
    // Brings Jump to 0.45 s, just short of its 0.5 s; the next tick passes the end.
    App.Tick(0.2f);
    EXPECT_EQ(Subject.CurrentState(), "Jump");
    App.Tick(0.1f);
    EXPECT_EQ(Subject.CurrentState(), "Idle");
    EXPECT_EQ(Position(), REST_POSITION);  // exactly
}

TEST_F(AnimatorTracksTest, BoolStatePlaysWhileItHoldsAndATriggerReturnsToIt) {
    Play({"Idle", 1.0f, {Track(AnimatedProperty::Colour, {1, 1, 1, 1}, {0, 0, 0, 1})}});
    App.Tick(0.5f);
    EXPECT_EQ(Paint.Colour, glm::vec4(0.5f, 0.5f, 0.5f, 1));

    Subject.SetBool("IsMoving", true);
    // The switch and the first half second of Walk fall in the same tick. The y factor is then
    // 1.5, which on a rest scale of 2 gives 3.
    App.Tick(0.5f);
    EXPECT_EQ(Subject.CurrentState(), "Walk");
    EXPECT_FLOAT_EQ(Subject.CurrentStateLength(), 1.0f);
    ExpectNear(Scale(), {2, 3, 2});
    EXPECT_EQ(Paint.Colour, glm::vec4(0.2f, 0.4f, 0.6f, 1));  // Idle's colour let go

    Subject.SetTrigger("Jump");
    App.TickFor(0.6f, 0.05f);
    EXPECT_EQ(Subject.CurrentState(), "Walk");  // back to the state that holds, not the default
    EXPECT_EQ(Position(), REST_POSITION);

    Subject.SetBool("IsMoving", false);
    // Any tick is enough to leave Walk, however short, and the scale must return at once without
    // blending.
    App.Tick(0.01f);
    EXPECT_EQ(Subject.CurrentState(), "Idle");
    EXPECT_EQ(Scale(), REST_SCALE);
}

TEST_F(AnimatorTracksTest, APartMovedWhileNoStateDrivesItRestsWhereItWasMoved) {
    Play({"Idle", 1.0f});
    App.Tick(0.1f);
    // Idle has no tracks, so nothing drives Body here. The expected (5, 0, 0) rules out going back
    // to the position Body had when the controller was set.
    Body.GetTransform().LocalPosition = {5, 0, 0};
    Subject.SetTrigger("Jump");
    App.TickFor(1.0f, 0.05f);
    EXPECT_EQ(Position(), glm::vec3(5, 0, 0));
}

TEST_F(AnimatorTracksTest, MissingPartIsSkippedWithAWarning) {
    // Capturing starts before Play, so a warning counts whether it comes when the controller is
    // set or on a tick.
    ScopedLogCapture log;
    // The two tracks fail differently: there is no Model/Hat object, while Model exists but has no
    // part that shows a colour. Five ticks must still give only two warnings, not two per frame.
    Play({"Idle", 1.0f, {Track(AnimatedProperty::Offset, {0, 0, 0, 0}, {0, 2, 0, 0}, KeyInterpolation::Linear, "Model/Hat"),
                         Track(AnimatedProperty::Colour, {0, 0, 0, 1}, {0, 0, 0, 1}, KeyInterpolation::Linear, "Model")}});
    App.TickFor(0.5f, 0.1f);
    EXPECT_EQ(log->Count(LogLevel::Warning, "Animator:"), 2);
    EXPECT_EQ(Position(), REST_POSITION);
}

TEST_F(AnimatorTracksTest, ClipLengthsAreReadByName) {
    Play({"Idle", 1.5f});
    // An assertion rather than an expectation, because the next line dereferences the pointer.
    ASSERT_NE(Subject.FindClip("Jump"), nullptr);
    EXPECT_FLOAT_EQ(Subject.FindClip("Jump")->Length, 0.5f);
    EXPECT_EQ(Subject.FindClip("Death"), nullptr);
    EXPECT_FLOAT_EQ(Subject.CurrentStateLength(), 1.5f);
}

TEST_F(AnimatorTracksTest, DestroyedPartIsLeftAlone) {
    Play({"Idle", 1.0f, {Track(AnimatedProperty::Offset, {0, 0, 0, 0}, {0, 2, 0, 0})}});
    // Lets the Idle track drive Body once, so that the Animator has worked with the part before it
    // goes.
    App.Tick(0.1f);
    GameObject::Destroy(Body);
    App.TickFor(0.5f, 0.1f);
    // Jump targets the same path, so entering and leaving it must also cope with the missing part.
    // Only the state is checked, as Body must not be read any more.
    Subject.SetTrigger("Jump");
    App.TickFor(1.0f, 0.1f);
    EXPECT_EQ(Subject.CurrentState(), "Idle");
}

TEST_F(AnimatorTracksTest, RendererColourFlashesOnACopyOfItsMaterialAndComesBack) {
    GameObject& hat = GameObject::Create("Hat", &Model.GetTransform());
    auto& renderer = hat.AddComponent<MeshRenderer>();
    auto& other = GameObject::Create("OtherHat").AddComponent<MeshRenderer>();
    // Both renderers get the same Material, so a write to it in place would also turn the other
    // hat red.
    auto shared = std::make_shared<Material>();
    shared->Colour = {0, 0, 1, 1};
    renderer.SetMaterial(shared);
    other.SetMaterial(shared);

    Play({"Idle", 1.0f});
    // Takes a copy, replaces the tracks of Jump, which Play put second, and sets the result as a
    // new controller.
    AnimatorController controller = Subject.Controller();
    controller.Clips[1].Tracks = {Track(AnimatedProperty::Colour, {1, 0, 0, 1}, {1, 0, 0, 1}, KeyInterpolation::Step, "Model/Hat"),
                                  Track(AnimatedProperty::Alpha, {0.5f, 0, 0, 0}, {0.5f, 0, 0, 0}, KeyInterpolation::Step, "Model/Hat")};
    Subject.SetController(controller);
    Subject.SetTrigger("Jump");
    App.Tick(0.1f);
    // The colour track alone would give an alpha of 1, so the 0.5 shows that the alpha track is
    // applied on top of it.
    EXPECT_EQ(renderer.GetMaterial().Colour, glm::vec4(1, 0, 0, 0.5f));
    EXPECT_EQ(other.GetMaterial().Colour, glm::vec4(0, 0, 1, 1));
    // Jump has now run for 0.6 s, past its 0.5 s, so the blue must be back.
    App.TickFor(0.5f, 0.1f);
    EXPECT_EQ(renderer.GetMaterial().Colour, glm::vec4(0, 0, 1, 1));
}

TEST_F(AnimatorTracksTest, AControllerSharedByManyIsReadInPlaceAndEachKeepsItsOwnState) {
    Play({"Idle", 1.0f});
    auto shared = std::make_shared<const AnimatorController>(Subject.Controller());
    GameObject& twin = GameObject::Create("Twin");
    // The twin repeats the names below its root, so the same track paths resolve to its own Body.
    GameObject& twinModel = GameObject::Create("Model", &twin.GetTransform());
    GameObject& twinBody = GameObject::Create("Body", &twinModel.GetTransform());
    twinBody.GetTransform().LocalScale = REST_SCALE;
    Animator& other = twin.AddComponent<Animator>();
    Subject.SetController(shared);
    other.SetController(shared);
    // Comparing addresses shows that neither Animator made a copy of the shared controller.
    EXPECT_EQ(&Subject.Controller(), shared.get());
    EXPECT_EQ(&other.Controller(), shared.get());

    // Only the twin is told to move. Half a second into Walk its y scale is 2 * 1.5 = 3, while
    // Hero's Body keeps its rest scale.
    other.SetBool("IsMoving", true);
    App.Tick(0.5f);
    EXPECT_EQ(Subject.CurrentState(), "Idle");
    EXPECT_EQ(other.CurrentState(), "Walk");
    EXPECT_EQ(Scale(), REST_SCALE);
    ExpectNear(twinBody.GetTransform().LocalScale, {2, 3, 2});
}

TEST_F(AnimatorTracksTest, ABoolStateFollowsEveryChangeAndASameValueKeepsItPlaying) {
    Play({"Idle", 1.0f});
    Subject.SetBool("IsMoving", true);
    App.Tick(0.25f);
    EXPECT_EQ(Subject.CurrentState(), "Walk");
    Subject.SetBool("IsMoving", true);  // no change: the walk goes on where it was
    // Two quarter seconds add up to 0.5 s; a restart on the repeated value would leave the time at
    // 0.25 s.
    App.Tick(0.25f);
    EXPECT_EQ(Subject.CurrentState(), "Walk");
    EXPECT_NEAR(Subject.CurrentStateTime(), 0.5f, 1e-5f);
    ExpectNear(Scale(), {2, 3, 2});

    Subject.SetBool("IsMoving", false);
    // This tick with the value off is needed so that Walk is really left before it is switched on
    // again.
    App.Tick(0.25f);
    EXPECT_EQ(Subject.CurrentState(), "Idle");
    EXPECT_EQ(Scale(), REST_SCALE);
    Subject.SetBool("IsMoving", true);
    App.Tick(0.25f);
    EXPECT_EQ(Subject.CurrentState(), "Walk");
    EXPECT_NEAR(Subject.CurrentStateTime(), 0.25f, 1e-5f);  // started over
}

} // namespace

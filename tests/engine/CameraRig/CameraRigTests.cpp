/*
 * Runs whole application frames around one hero and checks the position and directions that end up
 * on the brain's own transform, so both virtual cameras are judged by what reaches the real
 * camera. The fixture starts with the follow camera active and the orbit camera switched off. A
 * test changes offsets, targets, priorities or active objects first and ticks afterwards, since
 * the results are read once a frame has run. Tests about switching compare the brain's pose with
 * the pose of the virtual camera it should be showing.
 */
#include "engine/App/Application.h"
#include "engine/CameraRig/CameraBrain.h"
#include "engine/CameraRig/FollowCamera.h"
#include "engine/CameraRig/OrbitCamera.h"
#include "engine/Render/Camera.h"
#include "engine/Scene/GameObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace Engine;

namespace {

// Compares per component, so a failure names the axis that is off; the default tolerance absorbs
// float rounding, and damped results pass a wider one.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A hero, a follow camera and an orbit camera aimed at it, and the real camera's brain.
class CameraRigTest : public ::testing::Test {
protected:
    // Declared before the object references because members are built in order: the application
    // exists before the first Create call and is destroyed after the other members.
    Application App;
    GameObject& Hero = GameObject::Create("Hero");
    FollowCamera& Follow = GameObject::Create("FollowCamera").AddComponent<FollowCamera>();
    OrbitCamera& Orbit = GameObject::Create("OrbitCamera").AddComponent<OrbitCamera>();
    CameraBrain& Brain = GameObject::Create("MainCamera").AddComponent<CameraBrain>();

    void SetUp() override {
        Hero.GetTransform().LocalPosition = {2, 0, 3};
        for (VirtualCamera* camera : {static_cast<VirtualCamera*>(&Follow), static_cast<VirtualCamera*>(&Orbit)}) {
            camera->SetFollow(&Hero.GetTransform());
            camera->SetLookAt(&Hero.GetTransform());
        }
        // With the hero at (2, 0, 3) this offset puts the follow shot at (2, 5, -2), the position
        // several tests expect.
        Follow.FollowOffset = {0, 5, -5};
        Follow.Damping = glm::vec3(1.0f);
        Orbit.Radius = 4;
        Orbit.Height = 3;
        // Leaves the follow camera as the sole candidate, so a test that wants the orbit shot has
        // to activate it.
        Orbit.Owner().SetActive(false);
    }

    glm::vec3 CameraPosition() const { return Brain.GetTransform().Position(); }
    glm::vec3 CameraForward() const { return Brain.GetTransform().Forward(); }
    // Unit direction from the camera to the hero; the two must not share a position, or
    // normalizing a zero vector gives NaN.
    glm::vec3 ToHero() const { return glm::normalize(Hero.GetTransform().Position() - CameraPosition()); }

    // Turns both cameras off before turning one on, so exactly the given one is active whatever
    // was active before.
    void Switch(VirtualCamera& to) {
        Follow.Owner().SetActive(false);
        Orbit.Owner().SetActive(false);
        to.Owner().SetActive(true);
    }
};

TEST_F(CameraRigTest, FollowCameraStartsOnItsOffsetAndDampsTowardAMovedTarget) {
    App.Tick(0.02f);
    ExpectNear(CameraPosition(), {2, 5, -2});  // the first shot is a cut
    ExpectNear(CameraForward(), ToHero());

    Hero.GetTransform().LocalPosition = {12, 0, 3};
    // One short step must cover part of the 10-unit gap in x, neither standing still nor arriving.
    App.Tick(0.1f);
    float first = CameraPosition().x;
    EXPECT_GT(first, 2.0f);
    EXPECT_LT(first, 12.0f);
    ExpectNear(CameraForward(), ToHero());  // aim is not damped

    // A hundredth of the 10-unit gap is 0.1, which is why the tolerance is 0.15; the two further
    // seconds shrink the rest below 0.001.
    App.TickFor(1.0f, 0.02f);
    EXPECT_NEAR(CameraPosition().x, 12.0f, 0.15f);  // a hundredth of the gap left after the damping time
    App.TickFor(2.0f, 0.02f);
    ExpectNear(CameraPosition(), {12, 5, -2}, 1e-3f);
}

TEST_F(CameraRigTest, ChangedOffsetMovesTheShotAndNoDampingHoldsItRigidly) {
    Follow.Damping = glm::vec3(0.0f);
    App.Tick(0.02f);
    // The height becomes 8 and the depth 3 - 2.75 = 0.25. With zero damping a single tick must
    // show the new shot in full, and the same holds for the hero's jump afterwards.
    Follow.FollowOffset.z = -2.75f;
    Follow.FollowOffset.y = 8;
    App.Tick(0.02f);
    ExpectNear(CameraPosition(), {2, 8, 0.25f});
    Hero.GetTransform().LocalPosition = {-4, 0, 0};
    App.Tick(0.02f);
    ExpectNear(CameraPosition(), {-4, 8, -2.75f});
    ExpectNear(CameraForward(), ToHero());
}

TEST_F(CameraRigTest, TheRenderersCameraOnTheBrainSeesTheTargetInTheMiddleWithTheSkyAbove) {
    Brain.Owner().AddComponent<Camera>();
    Orbit.Owner().SetActive(true);  // a shot from the side as well
    Orbit.HorizontalAxisValue = 90;
    // The first pass has both cameras active, the second just the follow camera, because the orbit
    // camera is switched off at the end of the body. The view matrix must bring the hero onto the
    // view axis both times, with positive z in front.
    for (int frame = 0; frame < 2; ++frame) {
        App.Tick(0.6f);
        glm::vec4 seen = Camera::Main()->ViewMatrix() * glm::vec4(Hero.GetTransform().Position(), 1);
        EXPECT_NEAR(seen.x, 0, 1e-3f);
        EXPECT_NEAR(seen.y, 0, 1e-3f);
        EXPECT_GT(seen.z, 0);  // in front
        glm::vec4 above = Camera::Main()->ViewMatrix() * glm::vec4(Hero.GetTransform().Position() + glm::vec3(0, 1, 0), 1);
        EXPECT_GT(above.y, 0);
        Orbit.Owner().SetActive(false);
    }
}

TEST_F(CameraRigTest, StraightDownViewKeepsWorldForwardOnTop) {
    // Looking straight down makes forward parallel to world up, so up cannot supply the sideways
    // axis. The expected axes pin the roll for this case: the top of the picture is +Z and the
    // right is +X.
    Follow.FollowOffset = {0, 10, 0};
    App.Tick(0.02f);
    ExpectNear(CameraForward(), {0, -1, 0});
    ExpectNear(Brain.GetTransform().Up(), {0, 0, 1});
    ExpectNear(Brain.GetTransform().Right(), {1, 0, 0});
}

struct OrbitCase {
    const char* Name;
    float Axis;
    glm::vec3 Offset;   // from the hero
    glm::vec3 Heading;  // the camera's forward on the ground plane
};

class OrbitCaseTest : public CameraRigTest, public ::testing::WithParamInterface<OrbitCase> {};

TEST_P(OrbitCaseTest, OrbitStandsAtTheAxisBearingAndLooksAtTheTarget) {
    const OrbitCase& c = GetParam();
    Switch(Orbit);
    // With radius 4 and height 3 the expected offset is (-4 sin a, 3, -4 cos a). At 90 degrees
    // that is (-4, 3, 0), from where the camera faces +X.
    Orbit.HorizontalAxisValue = c.Axis;
    App.Tick(0.02f);
    ExpectNear(CameraPosition(), Hero.GetTransform().Position() + c.Offset);
    glm::vec3 forward = CameraForward();
    // The camera also looks down: at axis 0 its forward is (0, -0.6, 0.8). Dropping y and
    // normalizing again leaves the bare heading (0, 0, 1).
    ExpectNear(glm::normalize(glm::vec3(forward.x, 0, forward.z)), c.Heading);
    ExpectNear(forward, ToHero());
}

// The last argument turns each case's name into the test's suffix, so names must be unique and
// made of characters GoogleTest accepts there, without spaces.
INSTANTIATE_TEST_SUITE_P(
    Bearings, OrbitCaseTest,
    ::testing::Values(OrbitCase{"Behind", 0, {0, 3, -4}, {0, 0, 1}},
                      OrbitCase{"QuarterTurnLooksRight", 90, {-4, 3, 0}, {1, 0, 0}},
                      OrbitCase{"HalfTurn", 180, {0, 3, 4}, {0, 0, -1}},
                      OrbitCase{"ThreeQuarters", 270, {4, 3, 0}, {-1, 0, 0}},
                      OrbitCase{"FullTurnIsBehindAgain", 360, {0, 3, -4}, {0, 0, 1}}),
    [](const ::testing::TestParamInfo<OrbitCase>& info) { return std::string(info.param.Name); });

TEST_F(CameraRigTest, SwitchingBlendsOverTheBlendTimeAndEndsExactlyOnTheNewShot) {
    Brain.BlendTime = 0.5f;
    App.Tick(0.02f);
    glm::vec3 followShot = CameraPosition();
    EXPECT_EQ(Brain.LiveCamera(), &Follow);

    Switch(Orbit);
    Orbit.HorizontalAxisValue = 90;
    // 0.24 s is just under half of the 0.5 s blend. The new camera already counts as live, while
    // the position must still be clearly away from both shots.
    App.TickFor(0.24f, 0.02f);
    glm::vec3 orbitShot = Orbit.Pose().Position;
    EXPECT_EQ(Brain.LiveCamera(), &Orbit);
    EXPECT_TRUE(Brain.IsBlending());
    glm::vec3 midway = CameraPosition();
    EXPECT_GT(glm::length(midway - followShot), 0.5f);
    EXPECT_GT(glm::length(midway - orbitShot), 0.5f);

    App.TickFor(0.3f, 0.02f);
    EXPECT_FALSE(Brain.IsBlending());
    // Compared exactly, not within a tolerance: after 0.54 s the blend is over and the brain must
    // hand on the orbit pose itself, not an interpolation that nearly reaches it.
    EXPECT_EQ(Brain.Pose().Position, Orbit.Pose().Position);
    EXPECT_EQ(Brain.Pose().Rotation, Orbit.Pose().Rotation);
    ExpectNear(CameraPosition(), Orbit.Pose().Position);

    // And back: the follow camera starts its shot afresh, without damping from where it was.
    Switch(Follow);
    App.TickFor(0.6f, 0.02f);
    ExpectNear(CameraPosition(), {2, 5, -2});
}

TEST_F(CameraRigTest, HigherPriorityWinsAmongActiveCameras) {
    Orbit.Owner().SetActive(true);
    // No blend time makes the change a cut, so the position can be checked after the same tick
    // that changes the winner.
    Brain.BlendTime = 0;
    // The orbit camera keeps its default priority; 20 has to beat it and 5 has to lose to it.
    Follow.Priority = 20;
    App.Tick(0.02f);
    EXPECT_EQ(Brain.LiveCamera(), &Follow);
    Follow.Priority = 5;
    App.Tick(0.02f);
    EXPECT_EQ(Brain.LiveCamera(), &Orbit);
    ExpectNear(CameraPosition(), Orbit.Pose().Position);
}

TEST_F(CameraRigTest, MissingOrLostTargetsAndNoActiveCameraLeaveTheCameraStill) {
    Follow.SetFollow(nullptr);
    Follow.SetLookAt(nullptr);
    // Without targets the virtual camera's own transform is the shot, and the brain takes it over
    // unchanged.
    Follow.GetTransform().LocalPosition = {1, 2, 3};
    App.Tick(0.02f);
    ExpectNear(CameraPosition(), {1, 2, 3});

    Follow.SetFollow(&Hero.GetTransform());
    Follow.SetLookAt(&Hero.GetTransform());
    App.Tick(0.02f);
    // The follow camera was given the hero's transform for both targets, so these frames run with
    // targets whose object is gone.
    GameObject::Destroy(Hero);
    App.TickFor(0.1f, 0.02f);
    // Where the camera stops after the loss is recorded, not prescribed; the check is that it
    // stays there once no camera is active.
    glm::vec3 left = CameraPosition();

    Follow.Owner().SetActive(false);
    App.TickFor(0.1f, 0.02f);
    EXPECT_EQ(Brain.LiveCamera(), nullptr);
    ExpectNear(CameraPosition(), left);
}

} // namespace

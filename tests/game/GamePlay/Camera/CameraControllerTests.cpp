/*
 * Tests how the camera controller switches between a follow shot and an idle orbit shot, and how
 * the tilt setting moves the follow shot. The fixture wires the controller while its object is
 * inactive, and Wake then sets the tilt, activates the object and hands over the hero. After that
 * the tests act through the controller or the tilt service and read the results from the two
 * cameras.
 */
#include "GamePlay/Camera/CameraController.h"
#include "UI/Managers/Components/Orientation/CameraTiltManager.h"

#include "game/Services/Timer/MemoryStorage.h"

#include "engine/App/Application.h"
#include "engine/CameraRig/CameraBrain.h"
#include "engine/CameraRig/FollowCamera.h"
#include "engine/CameraRig/OrbitCamera.h"
#include "engine/Core/Time.h"
#include "engine/Scene/GameObject.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Engine::GameObject;
using UI::Managers::Components::Orientation::CameraTiltManager;

// The battle's camera rig: a follow shot, an idle orbit shot and the main camera driving them.
class CameraControllerTest : public ::testing::Test {
protected:
    // The tilt service outlives the scene, as the project's services do.
    TimerTests::MemoryStorage Storage;
    // Takes a reference to Storage, so it must be declared after it. Members are destroyed in
    // reverse order, so App goes before the tilt service.
    CameraTiltManager Tilt{Storage};
    Engine::Application App;
    GameObject& Hero = GameObject::Create("Hero");
    Engine::FollowCamera& Follow = GameObject::Create("FollowCamera").AddComponent<Engine::FollowCamera>();
    Engine::OrbitCamera& Orbit = GameObject::Create("AfkCamera").AddComponent<Engine::OrbitCamera>();
    Camera::CameraController* Controller = nullptr;

    void SetUp() override {
        // A depth of -3 matches none of the expected depths, so a controller that left it alone
        // would fail. The height of 7 must survive every tilt change.
        Follow.FollowOffset = {0.0f, 7.0f, -3.0f};
        GameObject& main = GameObject::Create("MainCamera");
        // Kept inactive so that the cameras and the tilt service are set before Wake activates the
        // object.
        main.SetActive(false);
        main.AddComponent<Engine::CameraBrain>();
        Controller = &main.AddComponent<Camera::CameraController>();
        Controller->SetCameras(Follow, Orbit);
        Controller->Construct(Tilt);
    }

    void Wake(float tilt) {
        // Writes the value directly instead of calling SetCameraTilt, so the test sees whether the
        // controller reads it on waking, without a change being announced.
        Tilt.CameraZOffsetValue = tilt;
        Controller->Owner().SetActive(true);
        Controller->Follow(Hero.GetTransform());
    }
};

struct OffsetCase {
    std::string Name;
    float Tilt;
    float Depth;
};

class CameraControllerTiltTest : public CameraControllerTest, public ::testing::WithParamInterface<OffsetCase> {};

// The expected depths equal -5.5 times the tilt limited to 0..1: 0.5 gives -2.75, 70 counts as 1
// and gives -5.5, and -1 counts as 0. The test checks the value found at wake first, then goes
// through 0 and back to see live changes arrive.
TEST_P(CameraControllerTiltTest, TiltSetsOnlyTheFollowDepthAtWakeAndLive) {
    Wake(GetParam().Tilt);
    EXPECT_FLOAT_EQ(Follow.FollowOffset.z, GetParam().Depth);
    EXPECT_FLOAT_EQ(Follow.FollowOffset.y, 7.0f);

    Tilt.SetCameraTilt(0.0f);
    EXPECT_FLOAT_EQ(Follow.FollowOffset.z, 0.0f);
    Tilt.SetCameraTilt(GetParam().Tilt);
    EXPECT_FLOAT_EQ(Follow.FollowOffset.z, GetParam().Depth);
}

INSTANTIATE_TEST_SUITE_P(Tilts, CameraControllerTiltTest,
                         ::testing::Values(OffsetCase{"Zero", 0.0f, 0.0f}, OffsetCase{"Half", 0.5f, -2.75f},
                                           OffsetCase{"One", 1.0f, -5.5f}, OffsetCase{"Stored70", 70.0f, -5.5f},
                                           OffsetCase{"MinusOne", -1.0f, 0.0f}),
                         [](const ::testing::TestParamInfo<OffsetCase>& info) { return info.param.Name; });

TEST_F(CameraControllerTest, WakesOnTheFollowCameraFollowingTheCharacter) {
    Wake(1.0f);
    EXPECT_TRUE(Follow.Owner().ActiveSelf());
    EXPECT_FALSE(Orbit.Owner().ActiveSelf());
    EXPECT_FALSE(Controller->IsAfk());
    EXPECT_EQ(Follow.Follow(), &Hero.GetTransform());
    EXPECT_EQ(Orbit.LookAt(), &Hero.GetTransform());
}

TEST_F(CameraControllerTest, IdleOrbitStartsAtZeroTurnsInGameTimeAndRestartsEachTime) {
    Wake(1.0f);
    Controller->ActivateAfkCamera();
    EXPECT_TRUE(Orbit.Owner().ActiveSelf());
    EXPECT_FALSE(Follow.Owner().ActiveSelf());
    // Fifty ticks of 0.02 s make one second, so the orbit turns by 10 per second of game time.
    for (int i = 0; i < 50; ++i) App.Tick(0.02f);
    EXPECT_NEAR(Orbit.HorizontalAxisValue, 10.0f, 1e-3f);

    Engine::Time::SetTimeScale(0.0f);
    App.Tick(0.02f);
    EXPECT_NEAR(Orbit.HorizontalAxisValue, 10.0f, 1e-3f);  // the orbit halts while the game is stopped
    Engine::Time::SetTimeScale(1.0f);

    Controller->ActivateGameplayCamera();
    EXPECT_TRUE(Follow.Owner().ActiveSelf());
    // With the gameplay camera back, game time runs again but the orbit value must stay at 10;
    // only the next activation sets it to 0.
    App.Tick(0.02f);
    EXPECT_NEAR(Orbit.HorizontalAxisValue, 10.0f, 1e-3f);

    Controller->ActivateAfkCamera();
    EXPECT_FLOAT_EQ(Orbit.HorizontalAxisValue, 0.0f);
}

TEST_F(CameraControllerTest, DestroyedControllerNoLongerFollowsTheTilt) {
    Wake(1.0f);
    GameObject::Destroy(Controller->Owner());
    // The tick gives the destruction a frame to take effect before the tilt changes. The follow
    // camera and the tilt service both live on, so a subscription left behind would move the depth
    // from -5.5 to 0.
    App.Tick(0.02f);
    Tilt.SetCameraTilt(0.0f);
    EXPECT_FLOAT_EQ(Follow.FollowOffset.z, -5.5f);
}

} // namespace

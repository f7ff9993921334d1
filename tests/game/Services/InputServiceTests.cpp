/*
 * Checks how movement is read from the joystick axes and the keyboard by the mobile and desktop
 * services. The tests set the shared input state directly and compare the resulting axis.
 */
#include "Services/Input/InputService.h"

#include "engine/Input/Input.h"

#include <gtest/gtest.h>

namespace {

using Engine::Input;
using Engine::Key;

class InputServiceTest : public ::testing::Test {
protected:
    // Input state is static, so keys held by an earlier test would otherwise still steer here.
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
    Services::Input::MobileInputService Mobile;
    Services::Input::StandaloneInputService Standalone;
};

TEST_F(InputServiceTest, KeyboardMovesOnlyTheDesktopServiceAndOnlyWhileTheJoystickRests) {
    Input::SetKey(Key::Right, true);
    Input::SetKey(Key::Up, true);
    EXPECT_EQ(Standalone.Axis(), glm::vec2(1, 1));
    EXPECT_EQ(Mobile.Axis(), glm::vec2(0, 0));
    Input::SetAxis("Horizontal", -0.5f);
    // The keys are still held, yet y is 0: the joystick replaces them, it is not added to them.
    EXPECT_EQ(Standalone.Axis(), glm::vec2(-0.5f, 0));
    EXPECT_EQ(Mobile.Axis(), glm::vec2(-0.5f, 0));
}

} // namespace

namespace {

// The keys stand in for the joystick: off with it, while the joystick itself still steers.
TEST_F(InputServiceTest, TheKeysMoveNothingWhileTheJoystickTheyStandInForIsOff) {
    bool joystickOn = false;
    // The flag is captured by reference, so the service follows each later change.
    Services::Input::StandaloneInputService gated([&] { return joystickOn; });
    Input::SetKey(Key::Left, true);
    EXPECT_EQ(gated.Axis(), glm::vec2(0, 0));
    joystickOn = true;
    EXPECT_EQ(gated.Axis(), glm::vec2(-1, 0));
    joystickOn = false;
    Input::SetAxis("Vertical", 0.5f);
    EXPECT_EQ(gated.Axis(), glm::vec2(0, 0.5f));
}

} // namespace

/*
 * Puts a joystick on the canvas, sends it pointer events and reads the result through the Input
 * axes, the way game code would. The tests cover the path from screen pixels to canvas units to
 * axis values, the priority of the stick over the keyboard, and the separation of fingers by
 * pointer id.
 */
#include "UIFixture.h"

#include "engine/UI/Button.h"
#include "engine/UI/Joystick.h"
#include "engine/UI/UITesting.h"

#include <cmath>

using namespace Engine;

namespace {

class UIJoystickTest : public UIFixture {
protected:
    // The background spans 100 to 300 on both axes, which puts its centre at CENTRE and its edge
    // 100 units away. The handle is its child, so a resting handle has an anchored position of
    // zero.
    UIJoystickTest() {
        auto& background = ImageAt("Joystick", Root, {100, 100, 200, 200});
        Stick = &background.Owner().AddComponent<Joystick>();
        Handle = &RectTransform::Create("Handle", &background.GetTransform());
        Handle->SizeDelta = {80, 80};
        Stick->Handle = Handle;
    }

    glm::vec2 Axes() const { return {Input::GetAxis(Input::HORIZONTAL), Input::GetAxis(Input::VERTICAL)}; }

    static constexpr glm::vec2 CENTRE{200, 200};
    Joystick* Stick;
    RectTransform* Handle;
};

TEST_F(UIJoystickTest, DraggingWritesTheAxesWithinItsRadiusAndReleaseCentresIt) {
    Screen::SetSize(3840, 2160);  // pointers come in pixels, the radius is in canvas units
    glm::vec2 centre = CENTRE * 2.0f;
    // At this screen size a canvas unit is two pixels, so 100 pixels are 50 units, half the
    // radius.
    Ui.PointerDown(centre + glm::vec2(100, 0));
    EXPECT_NEAR(Axes().x, 0.5f, 1e-4f);
    EXPECT_NEAR(Axes().y, 0.0f, 1e-4f);
    EXPECT_NEAR(Handle->AnchoredPosition.x, 50, 1e-3f);

    // The pull is 300 units each way, far outside the radius. It is shortened to length 1 with its
    // direction kept, so both axes read about 0.707.
    Ui.PointerMove(centre + glm::vec2(600, 600));
    EXPECT_NEAR(Axes().x, std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(Axes().y, std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(glm::length(Handle->AnchoredPosition), 100, 1e-3f);
    EXPECT_TRUE(Stick->IsHeld());

    Ui.PointerMove(centre + glm::vec2(-10, 6));  // inside the dead zone
    EXPECT_EQ(Axes(), glm::vec2(0.0f));
    Ui.PointerMove(centre + glm::vec2(0, -160));
    EXPECT_NEAR(Axes().y, -0.8f, 1e-4f);

    Ui.PointerUp(centre + glm::vec2(0, -160));
    EXPECT_EQ(Axes(), glm::vec2(0.0f));
    EXPECT_EQ(Handle->AnchoredPosition, glm::vec2(0.0f));
    EXPECT_FALSE(Stick->IsHeld());
}

TEST_F(UIJoystickTest, TheKeyboardSteersOnlyWhileTheJoystickRests) {
    Input::SetKey(Key::Right, true);
    EXPECT_EQ(Axes(), glm::vec2(1, 0));
    Ui.PointerDown(CENTRE + glm::vec2(0, 50));
    EXPECT_NEAR(Axes().x, 0.0f, 1e-4f);
    // The held stick replaces both axes: x drops to 0 although the Right key is still down.
    EXPECT_NEAR(Axes().y, 0.5f, 1e-4f);
    Ui.PointerUp(CENTRE);
    EXPECT_EQ(Axes(), glm::vec2(1, 0));
}

TEST_F(UIJoystickTest, AnotherFingerPressesButtonsWithoutSteeringAndSwitchingOffReleases) {
    auto& button = ImageAt("Spell", Root, {1500, 100, 200, 200}).Owner().AddComponent<Button>();
    int clicks = 0;
    button.OnClick.Subscribe([&] { ++clicks; });

    Ui.PointerDown(CENTRE + glm::vec2(50, 0), 0);
    Ui.PointerDown(CENTRE + glm::vec2(-50, 0), 1);  // a second finger on the stick is ignored
    Ui.PointerMove(CENTRE + glm::vec2(-80, 0), 1);
    EXPECT_NEAR(Axes().x, 0.5f, 1e-4f);
    Ui.PointerUp(CENTRE, 1);
    EXPECT_TRUE(Stick->IsHeld());

    UITesting::Drag({1600, 200}, {1610, 210}, 1, 2);
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(Axes().x, 0.5f, 1e-4f);

    // Pointer 0 has not been lifted, so switching off must itself clear the axes and the handle.
    Stick->Owner().SetActive(false);  // the HUD hides the joystick while the player is hit
    EXPECT_EQ(Axes(), glm::vec2(0.0f));
    EXPECT_EQ(Handle->AnchoredPosition, glm::vec2(0.0f));
}

} // namespace

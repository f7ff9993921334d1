/*
 * Checks how rectangles are worked out from the screen down: screen size and match value give the
 * root canvas its scale, anchors and pivot place an element in its parent, and the canvas scale
 * turns the result into pixels. The tests change inputs on the fixture's root canvas or its
 * children and read the rectangles back at once, without running a frame. Screen size and safe
 * area are static state, so each test relies on the fixture resetting them.
 */
#include "UIFixture.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

using namespace Engine;

namespace {

class UIRectTransformTest : public UIFixture {};

TEST_F(UIRectTransformTest, CanvasScalesFromTheLandscapeReference) {
    struct Case {
        int Width, Height;
        float Match;
        float Scale;
    };
    // Match blends the width and height ratios to 1920x1080. At 2400x1080 these are 1.25 and 1:
    // match 0 takes the width's 1.25, match 1 the height's 1, and 0.5 their geometric mean,
    // sqrt(1.25 * 1), about 1.118 rather than the average 1.125.
    const Case cases[] = {
        {1920, 1080, 0.5f, 1.0f},  {3840, 2160, 0.5f, 2.0f}, {960, 540, 0.5f, 0.5f},
        {2400, 1080, 0.5f, std::sqrt(1.25f)}, {2400, 1080, 1.0f, 1.0f}, {2400, 1080, 0.0f, 1.25f},
    };
    auto& canvas = *Root.GetComponent<Canvas>();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Width) + "x" + std::to_string(c.Height));
        Screen::SetSize(c.Width, c.Height);
        canvas.MatchWidthOrHeight = c.Match;
        EXPECT_NEAR(canvas.ScaleFactor(), c.Scale, 1e-4f);
        EXPECT_NEAR(canvas.Size().x, c.Width / c.Scale, 1e-2f);
        EXPECT_NEAR(canvas.Size().y, c.Height / c.Scale, 1e-2f);
        ExpectRectNear(Root.GetComponent<RectTransform>()->CanvasRect(), {0, 0, c.Width / c.Scale, c.Height / c.Scale}, 1e-2f);
    }
}

TEST_F(UIRectTransformTest, AnchorsPivotAndSizePlaceTheRectangle) {
    struct Case {
        const char* Name;
        glm::vec2 AnchorMin, AnchorMax, Pivot, Position, SizeDelta;
        Rect Expected;
    };
    // With both anchors on one point SizeDelta is the size; with spread anchors it is added to the
    // anchored span. The upper-right case puts its pivot at (1920 - 10, 1080 - 10), and taking off
    // 200x100 gives (1710, 970). The stretched case is 1920 - 40 wide and 1080 - 20 high, centred,
    // which leaves margins of 20 and 10.
    const Case cases[] = {
        {"lower-left point", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {910, 490, 100, 100}},
        {"upper-right pivot", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {200, 100}, {1710, 970, 200, 100}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {20, 10, 1880, 1060}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, -50}, {0, 100}, {0, 930, 1920, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto& rect = RectTransform::Create(c.Name, &Root.GetTransform());
        rect.AnchorMin = c.AnchorMin;
        rect.AnchorMax = c.AnchorMax;
        rect.Pivot = c.Pivot;
        rect.AnchoredPosition = c.Position;
        rect.SizeDelta = c.SizeDelta;
        ExpectRectNear(rect.CanvasRect(), c.Expected);
        EXPECT_EQ(rect.Size(), c.Expected.Size());
    }
}

TEST_F(UIRectTransformTest, ChildrenFollowTheirParentsScaleThroughPlainObjects) {
    auto& parent = Element("Parent", Root, {100, 100, 400, 200});
    parent.GetTransform().LocalScale = glm::vec3(2.0f);
    // An object without a rectangle hands its parent's rectangle down unchanged.
    auto& plain = GameObject::Create("Plain", &parent.GetTransform());
    auto& child = RectTransform::Create("Child", &plain.GetTransform());
    child.SizeDelta = {50, 50};
    ExpectRectNear(parent.CanvasRect(), {100, 100, 800, 400});
    // The child keeps its default centre anchors and pivot, so it sits on the middle of the scaled
    // parent, (500, 300). Its 50 units double to 100, while Size() below stays in unscaled local
    // units.
    ExpectRectNear(child.CanvasRect(), {450, 250, 100, 100});
    EXPECT_EQ(child.Size(), glm::vec2(50, 50));
}

TEST_F(UIRectTransformTest, ScreenRectsAndPositionsFollowTheCanvasScale) {
    Screen::SetSize(3840, 2160);
    auto& rect = Element("Box", Root, {10, 20, 100, 50});
    ExpectRectNear(rect.ScreenRect(), {20, 40, 200, 100});
    rect.SetCanvasPosition({500, 600});
    EXPECT_NEAR(rect.CanvasPosition().x, 500, 1e-3f);
    ExpectRectNear(rect.CanvasRect(), {500, 600, 100, 50});
    // The canvas scale is 2, so the pixel is canvas point (550, 650), and local coordinates count
    // from the pivot at (500, 600).
    EXPECT_NEAR(rect.ScreenToLocal({1100, 1300}).x, 50, 1e-3f);
    EXPECT_NEAR(rect.ScreenToLocal({1100, 1300}).y, 50, 1e-3f);
}

TEST_F(UIRectTransformTest, RotationTurnsAboutThePivot) {
    auto& rect = RectTransform::Create("Turned", &Root.GetTransform());
    rect.SizeDelta = {20, 200};
    rect.GetTransform().LocalRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
    // Counter-clockwise: the local downward axis now points right.
    glm::vec2 local = rect.ScreenToLocal(glm::vec2(960 + 80, 540));
    EXPECT_NEAR(local.x, 0, 1e-3f);
    EXPECT_NEAR(local.y, -80, 1e-3f);
    // CanvasRect() gives the upright bounds of the turned shape, so 20x200 reads as 200x20 about
    // the same centre.
    ExpectRectNear(rect.CanvasRect(), {860, 530, 200, 20}, 1e-2f);
}

TEST_F(UIRectTransformTest, NestedCanvasLaysOutLikeAnElementAndReportsItsRoot) {
    auto& window = Element("Window", Root, {100, 50, 600, 400});
    auto& nested = window.Owner().AddComponent<Canvas>();
    EXPECT_FALSE(nested.IsRoot());
    EXPECT_EQ(nested.RootCanvas(), Root.GetComponent<Canvas>());
    Screen::SetSize(3840, 2160);
    ExpectRectNear(nested.PixelRect(), {200, 100, 1200, 800});
    ExpectRectNear(Root.GetComponent<Canvas>()->PixelRect(), {0, 0, 3840, 2160});
}

TEST_F(UIRectTransformTest, SafeAreaIsTheWholeScreenUntilOneIsSet) {
    Screen::SetSize(2400, 1080);
    ExpectRectNear(Screen::SafeArea(), {0, 0, 2400, 1080});
    Screen::SetSafeArea({44, 0, 2356, 1080});
    Screen::SetSize(2400, 1000);  // a set area stays as the device reported it
    ExpectRectNear(Screen::SafeArea(), {44, 0, 2356, 1080});
    Screen::ResetSafeArea();
    // After the reset the area follows the current size, 1000 high, not the 1080 in force before.
    ExpectRectNear(Screen::SafeArea(), {0, 0, 2400, 1000});
    Screen::SetSize(0, -5);  // a minimised window keeps the screen usable
    EXPECT_EQ(Screen::Width(), 1);
    EXPECT_GT(Root.GetComponent<Canvas>()->ScaleFactor(), 0.0f);
}

} // namespace

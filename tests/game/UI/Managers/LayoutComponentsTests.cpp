/*
 * Checks two layout helpers on small hierarchies built by hand: one moves a window's anchors to
 * the screen's safe area, the other sizes grid cells from the available width. The fitter is
 * called directly after the screen is set up, while the resizer works by itself during an
 * application tick. Screen size and safe area are global, so the shared fixture resets them around
 * each test.
 */
#include "UI/Managers/GridResizer.h"
#include "UI/Managers/SafeAreaFitter.h"

#include "engine/App/Application.h"
#include "engine/Scene/GameObject.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/GridLayoutGroup.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Screen.h"

#include <gtest/gtest.h>

namespace {

class LayoutComponentsTest : public ::testing::Test {
protected:
    // Reset on both sides: a test starts from the default screen whatever ran before it, and
    // leaves none of its own sizes behind.
    LayoutComponentsTest() { Engine::Screen::Reset(); }
    ~LayoutComponentsTest() override { Engine::Screen::Reset(); }

    // A window rectangle under a full-screen root canvas, with y anchors 0.1..0.9 to watch.
    Engine::RectTransform& Window() {
        auto& root = Engine::RectTransform::Create("Root");
        root.Owner().AddComponent<Engine::Canvas>();
        auto& window = Engine::RectTransform::Create("Window", &root.GetTransform());
        window.AnchorMin = {0.0f, 0.1f};
        window.AnchorMax = {1.0f, 0.9f};
        return window;
    }

    Engine::Application App;
};

TEST_F(LayoutComponentsTest, DefaultFitterFollowsTheSafeAreaAcross) {
    Engine::Screen::SetSize(2400, 1080);
    // Given as x, y, width, height: the area starts at 44 and ends at 44 + 2356 = 2400, so the
    // left anchor becomes 44 / 2400 and the right one stays 1.
    Engine::Screen::SetSafeArea({44, 0, 2356, 1080});
    auto& window = Window();
    window.Owner().AddComponent<UI::Managers::SafeAreaFitter>().FitToSafeArea();
    EXPECT_NEAR(window.AnchorMin.x, 44.0f / 2400.0f, 1e-6f);
    EXPECT_NEAR(window.AnchorMin.x, 0.0183f, 1e-4f);
    EXPECT_NEAR(window.AnchorMax.x, 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(window.AnchorMin.y, 0.1f);
    EXPECT_FLOAT_EQ(window.AnchorMax.y, 0.9f);
}

TEST_F(LayoutComponentsTest, WindowWithItsOwnCanvasFitsTheSameEveryTime) {
    Engine::Screen::SetSize(2400, 1080);
    Engine::Screen::SetSafeArea({44, 0, 2356, 1080});
    auto& window = Window();
    window.Owner().AddComponent<Engine::Canvas>();
    auto& fitter = window.Owner().AddComponent<UI::Managers::SafeAreaFitter>();
    // Each fit must land on the same anchors. If one were measured against the window's own,
    // already narrowed rectangle, the result would drift with every showing.
    for (int showing = 0; showing < 3; ++showing) fitter.FitToSafeArea();
    EXPECT_NEAR(window.AnchorMin.x, 44.0f / 2400.0f, 1e-6f);
    EXPECT_NEAR(window.AnchorMax.x, 1.0f, 1e-6f);
}

TEST_F(LayoutComponentsTest, VerticalFitterFollowsTheSafeAreaUpAndDown) {
    // The size is not set here, so the expected 1000 / 1080 relies on the default screen being
    // 1080 high.
    Engine::Screen::SetSafeArea({100, 0, 1720, 1000});
    auto& window = Window();
    // The flags switch the horizontal fit off and the vertical one on: the 100 on the left is
    // ignored, and the y anchors 0.1..0.9 are replaced by 0 and about 0.926.
    window.Owner().AddComponent<UI::Managers::SafeAreaFitter>(false, true).FitToSafeArea();
    EXPECT_FLOAT_EQ(window.AnchorMin.y, 0.0f);
    EXPECT_NEAR(window.AnchorMax.y, 1000.0f / 1080.0f, 1e-6f);
    EXPECT_FLOAT_EQ(window.AnchorMin.x, 0.0f);
    EXPECT_FLOAT_EQ(window.AnchorMax.x, 1.0f);
}

TEST_F(LayoutComponentsTest, FitterOutsideAnyCanvasKeepsItsAnchors) {
    Engine::Screen::SetSafeArea({44, 0, 1800, 1080});
    // Has neither a parent nor a canvas, so there is no frame to fit into and the call must change
    // nothing.
    auto& loose = Engine::RectTransform::Create("Loose");
    loose.AnchorMin = glm::vec2(0.25f);
    loose.Owner().AddComponent<UI::Managers::SafeAreaFitter>().FitToSafeArea();
    EXPECT_EQ(loose.AnchorMin, glm::vec2(0.25f));
}

struct GridCase {
    float GridWidth;
    // When empty, the resizer is given a null content and measures the grid itself.
    std::optional<float> ContentWidth;
    float Expected;
};

// Adds the parameter through WithParamInterface, because the fixture already derives from Test and
// TestWithParam would bring in a second Test base.
class GridResizerTest : public LayoutComponentsTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridResizerTest, CellsFillTheWidthSquare) {
    auto& root = Engine::RectTransform::Create("Root");
    root.Owner().AddComponent<Engine::Canvas>();
    Engine::RectTransform* content = nullptr;
    if (GetParam().ContentWidth) {
        content = &Engine::RectTransform::Create("Content", &root.GetTransform());
        content->SizeDelta = {*GetParam().ContentWidth, 300};
    }
    auto& gridRect = Engine::RectTransform::Create("Grid", &root.GetTransform());
    gridRect.SizeDelta = {GetParam().GridWidth, 600};
    auto& grid = gridRect.Owner().AddComponent<Engine::GridLayoutGroup>();
    grid.Padding.Left = 20;
    grid.Padding.Right = 20;
    grid.Spacing = {10, 30};
    grid.ConstraintCount = 4; // taken as columns even in the flexible mode
    gridRect.Owner().AddComponent<UI::Managers::GridResizer>(content);
    App.Tick(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(grid.CellSize.x, GetParam().Expected);
    EXPECT_FLOAT_EQ(grid.CellSize.y, GetParam().Expected);

    // Computed once: a later width change leaves the cells alone.
    gridRect.SizeDelta.x = 2000;
    // A fresh calculation from the width of 2000 would give (2000 - 40 - 30) / 4 = 482.5 where the
    // grid itself is measured.
    App.Tick(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(grid.CellSize.x, GetParam().Expected);
}

// Padding of 20 + 20 and three gaps of 10 come off the width before it is split over four columns:
// (1000 - 70) / 4 = 232.5 and (600 - 70) / 4 = 132.5. The vertical spacing of 30 plays no part.
INSTANTIATE_TEST_SUITE_P(Widths, GridResizerTest,
                         ::testing::Values(GridCase{1000, std::nullopt, 232.5f}, GridCase{1000, 600, 132.5f}),
                         [](const auto& info) {
                             // GoogleTest needs unique names within a suite, so a further case
                             // needs more than these two.
                             return info.param.ContentWidth ? "FromTheContentWidth" : "FromTheGridWidth";
                         });

} // namespace

/*
 * Builds containers with grid, row and column layout groups and compares the children's canvas
 * rectangles with positions worked out by hand. Rectangles are x, y, width and height with y
 * pointing up, so content that fills from the top starts at high y values. Settings are changed
 * directly on the group, and the next CanvasRect call is expected to reflect them without a tick
 * in between.
 */
#include "UIFixture.h"

#include "engine/UI/GridLayoutGroup.h"
#include "engine/UI/HorizontalLayoutGroup.h"
#include "engine/UI/VerticalLayoutGroup.h"

#include <vector>

using namespace Engine;

namespace {

class UILayoutTest : public UIFixture {
protected:
    // Children are created in the order of sizes, and the tests expect the layout to place them in
    // that order.
    std::vector<RectTransform*> Children(GameObject& parent, const std::vector<glm::vec2>& sizes) {
        std::vector<RectTransform*> children;
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            auto& child = RectTransform::Create("Child" + std::to_string(i), &parent.GetTransform());
            child.SizeDelta = sizes[i];
            children.push_back(&child);
        }
        return children;
    }
};

TEST_F(UILayoutTest, GridFillsRowsFromTheUpperLeftSkippingInactiveChildren) {
    auto& container = Element("Grid", Root, {0, 0, 1000, 600});
    auto& grid = container.Owner().AddComponent<GridLayoutGroup>();
    grid.CellSize = {100, 50};
    grid.Spacing = {10, 20};
    grid.Padding = {20, 0, 30, 0};
    grid.Constraint = GridConstraint::FixedColumnCount;
    grid.ConstraintCount = 3;
    // The 7 by 7 size should have no effect, since the grid gives each child its cell size.
    auto children = Children(container.Owner(), std::vector<glm::vec2>(6, glm::vec2(7, 7)));
    children[2]->Owner().SetActive(false);
    children[4]->Pivot = {0.5f, 0.5f};  // a child's pivot does not move its cell

    // The first cell sits at x = 20 from the left padding and y = 600 - 30 - 50 = 520. The next
    // column is 100 + 10 further right, the next row 50 + 20 further down.
    const Rect expected[] = {
        {20, 520, 100, 50}, {130, 520, 100, 50}, {240, 520, 100, 50}, {20, 450, 100, 50}, {130, 450, 100, 50},
    };
    int slot = 0;
    for (std::size_t i = 0; i < children.size(); ++i) {
        // The inactive child takes no slot, so child 3 gets the third rectangle and child 4 begins
        // the second row.
        if (i == 2) continue;
        SCOPED_TRACE("child " + std::to_string(i));
        ExpectRectNear(children[i]->CanvasRect(), expected[slot++]);
    }
}

TEST_F(UILayoutTest, GridCanGrowItsOwnHeightToFitItsRows) {
    auto& content = RectTransform::Create("Content", &Root.GetTransform());
    // Anchors and pivot hold the top edge in place, so the content grows downwards. The height of
    // 10 set below is to be replaced by the fitted one.
    content.AnchorMin = {0, 1};
    content.AnchorMax = {1, 1};
    content.Pivot = {0.5f, 1};
    content.SizeDelta = {0, 10};
    auto& grid = content.Owner().AddComponent<GridLayoutGroup>();
    grid.CellSize = {100, 50};
    grid.Spacing = {10, 20};
    grid.Padding = {0, 0, 30, 10};
    grid.Constraint = GridConstraint::FixedColumnCount;
    grid.ConstraintCount = 3;
    grid.FitHeightToContent = true;
    Children(content.Owner(), std::vector<glm::vec2>(7, glm::vec2(1, 1)));
    // Three rows: 30 + 3 * 50 + 2 * 20 + 10.
    ExpectRectNear(content.CanvasRect(), {0, 1080 - 230, 1920, 230});
}

TEST_F(UILayoutTest, FlexibleGridCountsTheColumnsThatFit) {
    auto& container = Element("Grid", Root, {0, 0, 1000, 600});
    auto& grid = container.Owner().AddComponent<GridLayoutGroup>();
    grid.Padding = {20, 20, 0, 0};
    grid.Spacing = {10, 10};
    struct Case {
        float Cell;
        int Columns;
    };
    // Padding leaves 960 units. Four cells of 232.5 with three gaps need exactly 960 and fit; at
    // 232.6 they need 960.4, so three remain. A cell wider than the space still counts as one
    // column.
    for (Case c : {Case{232.5f, 4}, Case{232.6f, 3}, Case{2000.0f, 1}}) {
        grid.CellSize = {c.Cell, c.Cell};
        EXPECT_EQ(grid.ColumnCount(1000), c.Columns) << c.Cell;
    }
}

TEST_F(UILayoutTest, HorizontalLayoutAlignsItsRowInsideThePadding) {
    auto& container = Element("Row", Root, {0, 0, 500, 100});
    auto& row = container.Owner().AddComponent<HorizontalLayoutGroup>();
    row.Spacing = 10;
    row.Padding = {5, 5, 5, 5};
    row.ChildAlignment = Alignment::MiddleCenter;
    auto children = Children(container.Owner(), {{100, 40}, {50, 60}});
    // The padded area is 490 by 90 and the row is 100 + 10 + 50 = 160 wide, so it starts at 5 +
    // (490 - 160) / 2 = 170. Each child is centred in height by itself: 5 + (90 - 40) / 2 = 30.
    ExpectRectNear(children[0]->CanvasRect(), {170, 30, 100, 40});
    ExpectRectNear(children[1]->CanvasRect(), {280, 20, 50, 60});

    row.ControlChildHeight = true;
    // The child now fills the padded height of 90, while its width and x stay as they were.
    ExpectRectNear(children[1]->CanvasRect(), {280, 5, 50, 90});
}

TEST_F(UILayoutTest, VerticalLayoutStacksFromTheTopAndCanControlWidth) {
    auto& container = Element("Column", Root, {0, 0, 300, 500});
    auto& column = container.Owner().AddComponent<VerticalLayoutGroup>();
    column.Spacing = 5;
    column.Padding = {10, 10, 0, 0};
    column.ControlChildWidth = true;
    auto children = Children(container.Owner(), {{1, 100}, {1, 50}});
    // The width is 300 less 10 on either side, in place of the child's own 1. The second child
    // lies at 400 - 5 - 50 = 345.
    ExpectRectNear(children[0]->CanvasRect(), {10, 400, 280, 100});
    ExpectRectNear(children[1]->CanvasRect(), {10, 345, 280, 50});
    // The content height is 100 + 5 + 50 = 155, independent of the 500 passed in.
    EXPECT_EQ(column.ContentSize({300, 500}), glm::vec2(300, 155));
}

} // namespace

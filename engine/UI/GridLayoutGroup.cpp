/*
 * Lays children out in equal cells, row by row, and reports how much room they take. Arrange and
 * ContentSize share ColumnCount and BlockSize, so for the same width the reported size matches the
 * cells placed.
 */
#include "engine/UI/GridLayoutGroup.h"

#include "engine/UI/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

int GridLayoutGroup::ColumnCount(float width) const {
    if (Constraint == GridConstraint::FixedColumnCount) return std::max(1, ConstraintCount);
    float step = CellSize.x + Spacing.x;
    if (step <= 0) return 1;
    // N columns have only N - 1 gaps, so one extra gap is added before dividing: 320 wide with
    // cells of 100 and gaps of 10 gives 330 / 110 = 3 columns.
    float available = width - Padding.Left - Padding.Right + Spacing.x;
    // A small allowance so that cells that fit exactly are not pushed to the next row.
    return std::max(1, static_cast<int>(std::floor(available / step + 0.001f)));
}

glm::vec2 GridLayoutGroup::BlockSize(int columns, int childCount) const {
    if (childCount == 0) return glm::vec2(0.0f);
    int used = std::min(columns, childCount);
    // Rounds up so that a partly filled last row counts: 7 children in 3 columns take 3 rows.
    int rows = (childCount + columns - 1) / columns;
    return {used * CellSize.x + (used - 1) * Spacing.x, rows * CellSize.y + (rows - 1) * Spacing.y};
}

void GridLayoutGroup::Arrange(glm::vec2 size) {
    auto children = LayoutChildren();
    int count = static_cast<int>(children.size());
    if (count == 0) return;
    int columns = ColumnCount(size.x);
    glm::vec2 available = size - glm::vec2(Padding.Left + Padding.Right, Padding.Top + Padding.Bottom);
    glm::vec2 start = glm::vec2(Padding.Left, Padding.Top) +
                      (available - BlockSize(columns, count)) * AlignmentFactors(ChildAlignment);
    for (int i = 0; i < count; ++i) {
        glm::vec2 cell(static_cast<float>(i % columns), static_cast<float>(i / columns));
        Place(*children[i], start + cell * (CellSize + Spacing), CellSize);
    }
}

glm::vec2 GridLayoutGroup::ContentSize(glm::vec2 size) const {
    int count = static_cast<int>(LayoutChildren().size());
    return BlockSize(ColumnCount(size.x), count) +
           glm::vec2(Padding.Left + Padding.Right, Padding.Top + Padding.Bottom);
}

} // namespace Engine

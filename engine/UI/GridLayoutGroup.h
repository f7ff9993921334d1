#pragma once
#include "engine/UI/LayoutGroup.h"

namespace Engine {

/// How a grid chooses its number of columns.
enum class GridConstraint {
    Flexible,          ///< as many columns as fit the width
    FixedColumnCount,  ///< `ConstraintCount` columns
};

/// Cells of one size in rows, filled from the upper-left corner, left to right, then down.
class GridLayoutGroup : public LayoutGroup {
public:
    /// The size of every cell (children are sized to it), in canvas units.
    glm::vec2 CellSize{100.0f};
    /// The gap between columns (x) and rows (y).
    glm::vec2 Spacing{0.0f};
    /// How the number of columns is chosen.
    GridConstraint Constraint = GridConstraint::Flexible;
    /// The number of columns with `FixedColumnCount` (at least 1).
    int ConstraintCount = 2;

    /// The columns the grid has in a rectangle `width` wide (at least 1).
    int ColumnCount(float width) const;

    /// Places the children in cells.
    void Arrange(glm::vec2 size) override;
    /// The rows and columns the children take, padding included.
    glm::vec2 ContentSize(glm::vec2 size) const override;

private:
    glm::vec2 BlockSize(int columns, int childCount) const;
};

} // namespace Engine

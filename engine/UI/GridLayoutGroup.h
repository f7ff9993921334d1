#pragma once
#include "engine/UI/LayoutGroup.h"

namespace Engine {

enum class GridConstraint {
    Flexible,          // as many columns as fit the width
    FixedColumnCount,  // `ConstraintCount` columns
};

// Cells of one size in rows, filled from the upper-left corner, left to right, then down.
class GridLayoutGroup : public LayoutGroup {
public:
    glm::vec2 CellSize{100.0f};
    glm::vec2 Spacing{0.0f};
    GridConstraint Constraint = GridConstraint::Flexible;
    int ConstraintCount = 2;

    int ColumnCount(float width) const;

    void Arrange(glm::vec2 size) override;
    glm::vec2 ContentSize(glm::vec2 size) const override;

private:
    glm::vec2 BlockSize(int columns, int childCount) const;
};

} // namespace Engine

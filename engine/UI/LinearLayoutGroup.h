#pragma once
#include "engine/UI/LayoutGroup.h"

namespace Engine {

/// Children in one row (HorizontalLayoutGroup) or one column (VerticalLayoutGroup), `Spacing`
/// apart. A child keeps its SizeDelta as its size unless the layout controls that axis: along
/// the row the children then share the free length equally, across it they fill it.
class LinearLayoutGroup : public LayoutGroup {
public:
    /// The gap between neighbours, in canvas units.
    float Spacing = 0;
    /// The layout sets the children's widths.
    bool ControlChildWidth = false;
    /// The layout sets the children's heights.
    bool ControlChildHeight = false;

    /// Places the children one after the other.
    void Arrange(glm::vec2 size) override;
    /// The row's (or column's) length and thickness, padding included.
    glm::vec2 ContentSize(glm::vec2 size) const override;

protected:
    explicit LinearLayoutGroup(bool vertical) : _vertical(vertical) {}

private:
    std::vector<glm::vec2> ChildSizes(const std::vector<RectTransform*>& children, glm::vec2 available) const;

    bool _vertical;
};

} // namespace Engine

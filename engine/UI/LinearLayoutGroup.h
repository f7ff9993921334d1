#pragma once
#include "engine/UI/LayoutGroup.h"

namespace Engine {

// Children in one row (HorizontalLayoutGroup) or one column (VerticalLayoutGroup), `Spacing`
// apart. A child keeps its SizeDelta as its size unless the layout controls that axis: along
// the row the children then share the free length equally, across it they fill it.
class LinearLayoutGroup : public LayoutGroup {
public:
    float Spacing = 0;
    bool ControlChildWidth = false;
    bool ControlChildHeight = false;

    void Arrange(glm::vec2 size) override;
    glm::vec2 ContentSize(glm::vec2 size) const override;

protected:
    explicit LinearLayoutGroup(bool vertical) : _vertical(vertical) {}

private:
    std::vector<glm::vec2> ChildSizes(const std::vector<RectTransform*>& children, glm::vec2 available) const;

    bool _vertical;
};

} // namespace Engine

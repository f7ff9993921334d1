#pragma once
#include "engine/Scene/Component.h"
#include "engine/UI/Alignment.h"

#include <glm/glm.hpp>

#include <vector>

namespace Engine {

class RectTransform;

/// Space kept free inside a layout's rectangle, in canvas units.
struct Padding {
    /// Kept free at the left edge.
    float Left = 0;
    /// Kept free at the right edge.
    float Right = 0;
    /// Kept free at the top edge.
    float Top = 0;
    /// Kept free at the bottom edge.
    float Bottom = 0;
};

/// Base of the layouts: places the active children that have a RectTransform, in sibling order,
/// pinning each to the upper-left corner (their anchors, position and size are the layout's to
/// set; their pivot is kept). Layouts apply whenever a rectangle is read or the UI is drawn, so
/// adding a child is enough. With `FitWidthToContent` / `FitHeightToContent` the layout also
/// sizes its own rectangle to its children (the content of a scroll view whose rows are made at
/// run time).
/// @warning A layout is applied again on every rectangle read below it and on every draw: each
/// time it walks its children and builds a list of them on the heap.
class LayoutGroup : public Component {
public:
    /// Space kept free inside the rectangle.
    Engine::Padding Padding;
    /// Where the block of children sits when it is smaller than the rectangle.
    Alignment ChildAlignment = Alignment::UpperLeft;
    /// Sizes this object's width to the children.
    bool FitWidthToContent = false;
    /// Sizes this object's height to the children.
    bool FitHeightToContent = false;

    /// Places the children inside a rectangle of `size` (this object's own rectangle).
    virtual void Arrange(glm::vec2 size) = 0;
    /// The size the children need, padding included, given the current size.
    virtual glm::vec2 ContentSize(glm::vec2 size) const = 0;

protected:
    std::vector<RectTransform*> LayoutChildren() const;
    // `offset` runs from the upper-left corner of the layout's rectangle, y downward.
    static void Place(RectTransform& child, glm::vec2 offset, glm::vec2 size);
};

} // namespace Engine

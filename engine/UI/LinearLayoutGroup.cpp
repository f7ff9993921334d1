/*
 * Lays children out one after another along a main axis, x for a row and y for a column, indexing
 * vector components so the same code serves both. Arrange gets the sizes from ChildSizes, totals
 * them to find the start, then steps along placing each child. ContentSize adds up the children's
 * own SizeDelta instead.
 */
#include "engine/UI/LinearLayoutGroup.h"

#include "engine/UI/RectTransform.h"

#include <algorithm>

namespace Engine {

std::vector<glm::vec2> LinearLayoutGroup::ChildSizes(const std::vector<RectTransform*>& children,
                                                     glm::vec2 available) const {
    int main = _vertical ? 1 : 0;
    int cross = 1 - main;
    bool controlMain = _vertical ? ControlChildHeight : ControlChildWidth;
    bool controlCross = _vertical ? ControlChildWidth : ControlChildHeight;
    float count = static_cast<float>(children.size());
    // Three children in 320 units with gaps of 10 get (320 - 20) / 3 = 100 each; the clamp keeps
    // sizes from going negative when the gaps alone exceed the room. The list must not be empty,
    // which Arrange ensures.
    float share = std::max(0.0f, (available[main] - Spacing * (count - 1)) / count);
    std::vector<glm::vec2> sizes;
    for (RectTransform* child : children) {
        glm::vec2 size = child->SizeDelta;
        if (controlMain) size[main] = share;
        if (controlCross) size[cross] = available[cross];
        sizes.push_back(size);
    }
    return sizes;
}

void LinearLayoutGroup::Arrange(glm::vec2 size) {
    auto children = LayoutChildren();
    if (children.empty()) return;
    int main = _vertical ? 1 : 0;
    int cross = 1 - main;
    glm::vec2 available = size - glm::vec2(Padding.Left + Padding.Right, Padding.Top + Padding.Bottom);
    auto sizes = ChildSizes(children, available);
    float total = Spacing * static_cast<float>(children.size() - 1);
    for (const auto& childSize : sizes) total += childSize[main];
    glm::vec2 factors = AlignmentFactors(ChildAlignment);
    glm::vec2 padding(Padding.Left, Padding.Top);
    // Alignment shares out the leftover length. When the children split the free length between
    // them, nothing is left over and the row starts at the padding.
    float position = padding[main] + (available[main] - total) * factors[main];
    for (std::size_t i = 0; i < children.size(); ++i) {
        glm::vec2 offset;
        offset[main] = position;
        // Across the row each child is aligned by its own size, so children of different thickness
        // can start at different offsets.
        offset[cross] = padding[cross] + (available[cross] - sizes[i][cross]) * factors[cross];
        Place(*children[i], offset, sizes[i]);
        position += sizes[i][main] + Spacing;
    }
}

glm::vec2 LinearLayoutGroup::ContentSize(glm::vec2 size) const {
    auto children = LayoutChildren();
    int main = _vertical ? 1 : 0;
    int cross = 1 - main;
    glm::vec2 paddingTotal(Padding.Left + Padding.Right, Padding.Top + Padding.Bottom);
    glm::vec2 content(0.0f);
    // Without children the unsigned size() - 1 would wrap to a huge number, so an empty layout
    // reports its padding alone.
    if (!children.empty()) {
        content[main] = Spacing * static_cast<float>(children.size() - 1);
        for (RectTransform* child : children) {
            content[main] += child->SizeDelta[main];
            content[cross] = std::max(content[cross], child->SizeDelta[cross]);
        }
    }
    return content + paddingTotal;
}

} // namespace Engine

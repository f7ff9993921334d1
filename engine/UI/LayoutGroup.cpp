/*
 * Picks the children a layout arranges and pins them by their upper-left corner.
 */
#include "engine/UI/LayoutGroup.h"

#include "engine/Scene/GameObject.h"
#include "engine/UI/RectTransform.h"

namespace Engine {

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> children;
    for (Transform* child : GetTransform().Children()) {
        GameObject& object = child->Owner();
        if (!object.ActiveSelf()) continue;
        if (auto* rect = object.GetComponent<RectTransform>()) children.push_back(rect);
    }
    return children;
}

void LayoutGroup::Place(RectTransform& child, glm::vec2 offset, glm::vec2 size) {
    child.AnchorMin = child.AnchorMax = glm::vec2(0.0f, 1.0f);
    child.SizeDelta = size;
    // Anchored positions refer to the pivot, with y up. A 100x40 child with a centred pivot at
    // offset (10, 20) gets (60, -40).
    child.AnchoredPosition = {offset.x + child.Pivot.x * size.x, -(offset.y + (1.0f - child.Pivot.y) * size.y)};
}

} // namespace Engine

/*
 * Answers where an element sits and moves it, keeping no rectangle of its own. UITree builds a
 * RectFrame from the owner, and the reads here go through that frame. Screen values differ from
 * canvas values only by the root canvas's scale factor, taken as 1 outside a canvas.
 */
#include "engine/UI/RectTransform.h"

#include "engine/Scene/GameObject.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/UITree.h"

namespace Engine {

RectTransform& RectTransform::Create(std::string name, Transform* parent) {
    return GameObject::Create(std::move(name), parent).AddComponent<RectTransform>();
}

// Anchors spanning 0 to 1 already cover the parent, so a zero SizeDelta adds nothing to that span.
// Pivot is left as it was.
void RectTransform::Stretch() {
    AnchorMin = glm::vec2(0.0f);
    AnchorMax = glm::vec2(1.0f);
    AnchoredPosition = glm::vec2(0.0f);
    SizeDelta = glm::vec2(0.0f);
}

RectFrame RectTransform::Frame() const { return UITree::FrameOf(Owner()); }

Rect RectTransform::LocalRect() const { return Frame().Local; }

Rect RectTransform::CanvasRect() const { return Frame().CanvasBounds(); }

Rect RectTransform::ScreenRect() const {
    Canvas* root = RootCanvas();
    float scale = root ? root->ScaleFactor() : 1.0f;
    Rect rect = CanvasRect();
    // With a scale factor of 2, a canvas rectangle at x 10 and 100 wide becomes x 20 and 200 wide.
    return {rect.X * scale, rect.Y * scale, rect.Width * scale, rect.Height * scale};
}

glm::vec2 RectTransform::CanvasPosition() const { return Frame().ToCanvas(glm::vec2(0.0f)); }

void RectTransform::SetCanvasPosition(glm::vec2 position) {
    // The pivot's offset from the anchors is linear in AnchoredPosition, so the parent's frame
    // maps the needed canvas move back into parent units.
    RectFrame parent = UITree::ParentFrameOf(Owner());
    glm::vec2 current = CanvasPosition();
    // Subtracting two mapped points cancels the parent's translation. Under a parent scaled by 2,
    // a canvas move of 10 adds 5 here. A collapsed parent maps both points to the same far value,
    // so the element stays put.
    glm::vec2 delta = parent.ToLocal(position) - parent.ToLocal(current);
    AnchoredPosition += delta;
}

glm::vec2 RectTransform::ScreenToLocal(glm::vec2 screenPoint) const {
    Canvas* root = RootCanvas();
    float scale = root ? root->ScaleFactor() : 1.0f;
    return Frame().ToLocal(screenPoint / scale);
}

Canvas* RectTransform::RootCanvas() const {
    Canvas* canvas = Owner().GetComponentInParent<Canvas>();
    return canvas ? canvas->RootCanvas() : nullptr;
}

} // namespace Engine

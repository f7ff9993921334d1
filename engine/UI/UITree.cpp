/*
 * Computes where UI objects sit and flattens the visible tree into a list that can be drawn
 * forwards and hit-tested backwards. Frames are built from the root canvas down, each child's from
 * its parent's, and a parent's layout is applied before its children's frames are computed. `Walk`
 * does this for whole canvases while passing scale, clip and group state down; `FrameOf` and
 * `ParentFrameOf` call each other to do it for one object. Reading a frame can therefore change
 * rectangles, as layouts write their results while the tree is read.
 */
#include "engine/UI/UITree.h"

#include "engine/Scene/GameObject.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/LayoutGroup.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/ScrollRect.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

glm::mat3 Translation(glm::vec2 offset) {
    glm::mat3 matrix(1.0f);
    // glm matrices are indexed by column, so the offset goes into the third one.
    matrix[2] = glm::vec3(offset, 1.0f);
    return matrix;
}

// Rotation about the screen normal (counter-clockwise for a positive angle) and x/y scale,
// taken from the object's Transform.
glm::mat3 RotationScale(const Transform& transform) {
    const glm::quat& q = transform.LocalRotation;
    // Holds for a rotation about z: at 90 degrees z and w are both about 0.707, `atan2` gives 45
    // degrees, and doubling restores 90.
    float angle = 2.0f * std::atan2(q.z, q.w);
    float c = std::cos(angle), s = std::sin(angle);
    glm::mat3 matrix(1.0f);
    matrix[0] = glm::vec3(c * transform.LocalScale.x, s * transform.LocalScale.x, 0.0f);
    matrix[1] = glm::vec3(-s * transform.LocalScale.y, c * transform.LocalScale.y, 0.0f);
    return matrix;
}

LayoutGroup* ActiveLayout(const GameObject& object) {
    auto* layout = object.GetComponent<LayoutGroup>();
    return layout && layout->Enabled() ? layout : nullptr;
}

// Sizes a layout's own rectangle to its children where it asks for it.
void FitToContent(const GameObject& object, RectTransform& rect, glm::vec2 parentSize, glm::vec2 size) {
    LayoutGroup* layout = ActiveLayout(object);
    if (!layout || !(layout->FitWidthToContent || layout->FitHeightToContent)) return;
    glm::vec2 content = layout->ContentSize(size);
    glm::vec2 span = (rect.AnchorMax - rect.AnchorMin) * parentSize;
    // `SizeDelta` is what a rectangle has beyond its anchor span. With content 300 wide and
    // anchors spanning 400, it becomes -100, and `ChildFrame` gets 400 - 100 = 300.
    if (layout->FitWidthToContent) rect.SizeDelta.x = content.x - span.x;
    if (layout->FitHeightToContent) rect.SizeDelta.y = content.y - span.y;
}

Rect ToPixels(const Rect& rect, float scale) { return {rect.X * scale, rect.Y * scale, rect.Width * scale, rect.Height * scale}; }

} // namespace

// Local coordinates start at the pivot, and the matrix puts the canvas's lower-left corner at (0,
// 0). For 800 x 600 with a centred pivot, `Local` starts at (-400, -300) and the matrix adds (400,
// 300).
RectFrame UITree::RootFrame(const Canvas& canvas) {
    glm::vec2 size = canvas.Size();
    glm::vec2 pivot(0.5f);
    if (auto* rect = canvas.Owner().GetComponent<RectTransform>()) pivot = rect->Pivot;
    RectFrame frame;
    frame.Matrix = Translation(pivot * size);
    frame.Local = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    return frame;
}

RectFrame UITree::FrameOf(const GameObject& object) {
    // Ends the recursion: a root canvas takes its frame from its own size, whatever its parent.
    if (auto* canvas = object.GetComponent<Canvas>(); canvas && canvas->IsRoot()) return RootFrame(*canvas);
    return ChildFrame(ParentFrameOf(object), object);
}

RectFrame UITree::ParentFrameOf(const GameObject& object) {
    const Transform* parent = object.GetTransform().Parent();
    if (!parent) return RectFrame{};
    RectFrame frame = FrameOf(parent->Owner());
    // Applied before the caller computes the child's frame, which would otherwise use the
    // rectangle from before the layout.
    ArrangeChildren(parent->Owner(), frame);
    return frame;
}

RectFrame UITree::ChildFrame(const RectFrame& parent, const GameObject& child) {
    auto* rect = child.GetComponent<RectTransform>();
    if (!rect) return parent;
    glm::vec2 parentMin = parent.Local.Min();
    glm::vec2 parentSize = parent.Local.Size();
    glm::vec2 anchorMin = parentMin + rect->AnchorMin * parentSize;
    glm::vec2 anchorMax = parentMin + rect->AnchorMax * parentSize;
    // May rewrite `SizeDelta`, so the size is computed again below instead of reusing the one
    // passed here.
    FitToContent(child, *rect, parentSize, anchorMax - anchorMin + rect->SizeDelta);
    glm::vec2 size = anchorMax - anchorMin + rect->SizeDelta;
    // The pivot picks a point within the anchor span. With a parent from -200 to 200, anchors 0
    // and 1 and pivot 0.5, that point is 0 before `AnchoredPosition` is added; a `SizeDelta` of
    // -20 makes the child 380 wide.
    glm::vec2 pivotPosition = anchorMin + (anchorMax - anchorMin) * rect->Pivot + rect->AnchoredPosition;
    RectFrame frame;
    // Applied right to left: scale and rotate about the pivot, move the pivot into place, then
    // apply the parent's matrix.
    frame.Matrix = parent.Matrix * Translation(pivotPosition) * RotationScale(child.GetTransform());
    frame.Local = {-rect->Pivot.x * size.x, -rect->Pivot.y * size.y, size.x, size.y};
    return frame;
}

void UITree::ArrangeChildren(const GameObject& object, const RectFrame& frame) {
    if (LayoutGroup* layout = ActiveLayout(object)) layout->Arrange(frame.Local.Size());
}

std::vector<Canvas*> UITree::RootCanvases() {
    std::vector<Canvas*> roots;
    RootCanvases(roots);
    return roots;
}

void UITree::RootCanvases(std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* canvas : Canvas::All()) {
        if (!canvas->IsRoot() || !canvas->IsActiveAndEnabled()) continue;
        // A stable insertion by sort order: a handful of canvases, and no scratch buffer on the
        // heap as a library sort would take.
        auto place = std::upper_bound(out.begin(), out.end(), canvas,
                                      [](const Canvas* a, const Canvas* b) { return a->SortOrder < b->SortOrder; });
        out.insert(place, canvas);
    }
}

std::vector<UIElement> UITree::Collect() {
    std::vector<UIElement> elements;
    Collect(elements);
    return elements;
}

void UITree::Collect(std::vector<UIElement>& out) {
    // The UI is read on the main thread only; one list of roots serves every call.
    static std::vector<Canvas*> roots;
    RootCanvases(roots);
    out.clear();
    for (Canvas* canvas : roots) {
        WalkState state;
        state.Scale = canvas->ScaleFactor();
        Walk(canvas->Owner(), RootFrame(*canvas), state, out);
    }
}

// Adds an object's graphics before those of its children, so children draw over it. `state` is
// passed by value: what an object changes reaches its descendants but not its siblings.
void UITree::Walk(GameObject& object, const RectFrame& frame, WalkState state, std::vector<UIElement>& out) {
    if (!object.ActiveSelf()) return;
    if (auto* canvas = object.GetComponent<Canvas>(); canvas && !canvas->Enabled()) return;
    // Walked in place, as every frame walks the whole tree.
    for (const auto& component : object.Components()) {
        auto* group = dynamic_cast<const CanvasGroup*>(component.get());
        if (!group || !group->Enabled()) continue;
        // Drops what was inherited before this group's own values apply: under a parent alpha of
        // 0.5, a group of 0.8 gives 0.4, or 0.8 when it ignores its parents.
        if (group->IgnoreParentGroups) {
            state.Alpha = 1.0f;
            state.BlocksRaycasts = true;
        }
        state.Alpha *= group->Alpha;
        state.BlocksRaycasts = state.BlocksRaycasts && group->BlocksRaycasts;
    }
    for (const auto& component : object.Components()) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (!graphic || !graphic->IsActiveAndEnabled()) continue;
        out.push_back({&object, graphic, frame, state.Scale, state.HasClip, state.Clip, state.Alpha, state.BlocksRaycasts});
    }
    // Must come before the child loop, where `ChildFrame` reads the rectangles, and before the
    // viewport's frame is taken.
    ArrangeChildren(object, frame);
    // A scroll view shows its content only inside its viewport.
    if (auto* scroll = object.GetComponent<ScrollRect>(); scroll && scroll->Enabled()) {
        RectTransform* viewport = scroll->Viewport.Get();
        Rect bounds = ToPixels((viewport ? viewport->Frame() : frame).CanvasBounds(), state.Scale);
        // Nested scroll views narrow the clip to their overlap. The object's own graphics were
        // added earlier with the old clip, so this one affects its descendants only.
        state.Clip = state.HasClip ? state.Clip.Intersect(bounds) : bounds;
        state.HasClip = true;
    }
    for (Transform* child : object.GetTransform().Children()) {
        GameObject& childObject = child->Owner();
        Walk(childObject, ChildFrame(frame, childObject), state, out);
    }
}

const UIElement* UITree::Raycast(const std::vector<UIElement>& elements, glm::vec2 screenPoint) {
    // Goes backwards through the draw order, so the first match is the topmost. The result points
    // into `elements` and is lost when that list is refilled.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        if (!it->Target->RaycastTarget || !it->BlocksRaycasts) continue;
        if (it->HasClip && !it->Clip.Contains(screenPoint)) continue;
        // Clips are kept in pixels but frames in canvas units: at scale 2, pixel 200 is unit 100.
        glm::vec2 canvasPoint = screenPoint / it->Scale;
        if (it->Target->HitTest(it->Frame.ToLocal(canvasPoint), it->Frame.Local, canvasPoint)) return &*it;
    }
    return nullptr;
}

bool UITree::IsShown(const GameObject& object) {
    const Canvas* canvas = object.GetComponentInParent<Canvas>();
    return canvas && canvas->IsVisible();
}

bool UITree::AllowsInteraction(const GameObject& object) {
    for (const Transform* current = &object.GetTransform(); current; current = current->Parent()) {
        // Walked in place: widgets ask this every frame, and a list would cost an allocation.
        for (const auto& component : current->Owner().Components()) {
            auto* group = dynamic_cast<const CanvasGroup*>(component.get());
            if (!group || !group->Enabled()) continue;
            // Checked before `IgnoreParentGroups`, so a group that ignores its parents can still
            // switch off its own subtree; otherwise that flag ends the climb with true.
            if (!group->Interactable) return false;
            if (group->IgnoreParentGroups) return true;
        }
    }
    return true;
}

} // namespace Engine

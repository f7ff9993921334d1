/*
 * Scrolls by changing the content's AnchoredPosition, with edges and sizes measured in the
 * viewport's own space. Pointer drags, position setters and the glide in LateUpdate all change
 * that one field, then report through ReportChange. A drag restarts from the content position
 * saved at the press, while LateUpdate derives the speed from how far the content moved since the
 * last frame. The baseline has to be taken before a move, or that move would count as the starting
 * position and go unreported.
 */
#include "engine/UI/ScrollRect.h"

#include "engine/Core/Time.h"
#include "engine/Scene/GameObject.h"
#include "engine/UI/UITree.h"

#include <cmath>

namespace Engine {

namespace {

// A vector of one frame's space expressed in another's, ignoring translation.
glm::vec2 MapVector(const RectFrame& from, const RectFrame& to, glm::vec2 vector) {
    // Mapping the origin as well and subtracting it leaves only rotation and scale. A collapsed
    // target gives zero, because both points come back as the same far value.
    return to.ToLocal(from.ToCanvas(vector)) - to.ToLocal(from.ToCanvas(glm::vec2(0.0f)));
}

// In units per second. The decay only multiplies the speed, so without this cutoff a glide would
// creep on long after it seems to have stopped.
constexpr float MIN_SPEED = 1.0f;

} // namespace

const RectTransform* ScrollRect::ViewportRect() const {
    if (const RectTransform* viewport = Viewport.Get()) return viewport;
    return Owner().GetComponent<RectTransform>();
}

// Returns false, with `bounds` untouched, when there is no content or no viewport rectangle.
// Content turned against the viewport is measured by the upright box around its four corners.
bool ScrollRect::ReadBounds(Bounds& bounds) const {
    const RectTransform* viewport = ViewportRect();
    const RectTransform* content = Content.Get();
    if (!viewport || !content) return false;
    RectFrame view = viewport->Frame();
    RectFrame contentFrame = content->Frame();
    glm::vec2 min(0.0f), max(0.0f);
    bool first = true;
    for (glm::vec2 corner : contentFrame.Corners()) {
        glm::vec2 local = view.ToLocal(corner);
        min = first ? local : glm::min(min, local);
        max = first ? local : glm::max(max, local);
        first = false;
    }
    bounds.View = view.Local;
    bounds.Content = Rect::FromMinMax(min, max);
    return true;
}

bool ScrollRect::CanScroll(int axis, const Bounds& bounds) const {
    // The small margin keeps rounding from making a fitting axis scroll, and keeps the hidden
    // length that callers divide by away from zero.
    return bounds.Content.Size()[axis] > bounds.View.Size()[axis] + 1e-4f;
}

glm::vec2 ScrollRect::NormalizedPosition() const {
    Bounds bounds;
    if (!ReadBounds(bounds)) return glm::vec2(0.0f);
    glm::vec2 result;
    for (int axis = 0; axis < 2; ++axis) {
        float hidden = bounds.Content.Size()[axis] - bounds.View.Size()[axis];
        float offset = bounds.View.Min()[axis] - bounds.Content.Min()[axis];
        // There is no hidden length to divide by here, so the answer only tells whether the
        // content starts below the view's lower edge. Otherwise, content 300 wide in a view of 100
        // hides 200; starting 50 left of the view, it reads 50 / 200 = 0.25.
        if (!CanScroll(axis, bounds)) result[axis] = offset > 0 ? 1.0f : 0.0f;
        else result[axis] = offset / hidden;
    }
    return result;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
    SetAxis(0, position.x);
    SetAxis(1, position.y);
}

void ScrollRect::SetAxis(int axis, float value) {
    Bounds bounds;
    if (!ReadBounds(bounds) || !CanScroll(axis, bounds) || !std::isfinite(value)) return;
    EnsureBaseline();
    value = std::clamp(value, 0.0f, 1.0f);
    float hidden = bounds.Content.Size()[axis] - bounds.View.Size()[axis];
    // The inverse of NormalizedPosition: with 200 hidden and a view starting at 0, a value of 0.25
    // puts the content's lower edge at -50.
    float targetMin = bounds.View.Min()[axis] - value * hidden;
    glm::vec2 delta(0.0f);
    delta[axis] = targetMin - bounds.Content.Min()[axis];
    MoveContent(delta);
    // Only this axis loses its glide; the other keeps its speed.
    _velocity[axis] = 0.0f;
    ReportChange();
}

void ScrollRect::MoveContent(glm::vec2 delta) {
    RectTransform* content = Content.Get();
    const RectTransform* viewport = ViewportRect();
    if (!content || !viewport || delta == glm::vec2(0.0f)) return;
    // `delta` is in viewport units but AnchoredPosition is in the units of the content's parent,
    // which may be scaled or turned differently.
    content->AnchoredPosition += MapVector(viewport->Frame(), UITree::ParentFrameOf(content->Owner()), delta);
}

glm::bvec2 ScrollRect::Clamp() {
    Bounds bounds;
    glm::bvec2 clamped(false);
    if (!ReadBounds(bounds)) return clamped;
    glm::vec2 delta(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        if (!CanScroll(axis, bounds)) continue;
        float low = bounds.View.Min()[axis] - bounds.Content.Min()[axis];   // > 0: a gap at the start
        float high = bounds.View.Max()[axis] - bounds.Content.Max()[axis];  // < 0 is fine
        // A negative `low` means the content starts inside the view, and a positive `high` means
        // it ends before the view does. Either value is exactly the move that closes the gap. As
        // the content is larger than the view on this axis, both cannot hold at once.
        if (low < 0) delta[axis] = low;
        else if (high > 0) delta[axis] = high;
        clamped[axis] = delta[axis] != 0;
    }
    MoveContent(delta);
    return clamped;
}

void ScrollRect::EnsureBaseline() {
    if (_hasBaseline || !Content) return;
    _reported = NormalizedPosition();
    _hasBaseline = true;
}

void ScrollRect::ReportChange() {
    if (!_hasBaseline) return;
    glm::vec2 position = NormalizedPosition();
    if (glm::all(glm::lessThan(glm::abs(position - _reported), glm::vec2(1e-6f)))) return;
    // Stored before the listeners run, so one that sets the same position again from its callback
    // raises no second event.
    _reported = position;
    OnValueChanged.Invoke(position);
}

glm::vec2 ScrollRect::PointerInViewport(glm::vec2 screenPoint) const {
    const RectTransform* viewport = ViewportRect();
    return viewport ? viewport->ScreenToLocal(screenPoint) : glm::vec2(0.0f);
}

void ScrollRect::OnBeginDrag(const PointerEventData& pointer) {
    RectTransform* content = Content.Get();
    if (!content) return;
    EnsureBaseline();
    _dragging = true;
    _velocity = glm::vec2(0.0f);
    // From where the finger went down, so the content stays under it once the drag starts.
    _dragStartPointer = PointerInViewport(pointer.PressPosition);
    _dragStartContent = content->AnchoredPosition;
    _previousContent = content->AnchoredPosition;
}

// The whole move since the press is applied afresh each time, so corrections by Clamp do not add
// up. After pulling 50 units past an edge, the finger must come back those 50 before the content
// follows.
void ScrollRect::OnDrag(const PointerEventData& pointer) {
    RectTransform* content = Content.Get();
    Bounds bounds;
    if (!_dragging || !content || !ReadBounds(bounds)) return;
    glm::vec2 delta = PointerInViewport(pointer.Position) - _dragStartPointer;
    if (!Horizontal || !CanScroll(0, bounds)) delta.x = 0;
    if (!Vertical || !CanScroll(1, bounds)) delta.y = 0;
    // Measured from the press, so the content stays under the finger.
    content->AnchoredPosition = _dragStartContent;
    MoveContent(delta);
    Clamp();
    ReportChange();
}

void ScrollRect::OnEndDrag(const PointerEventData&) { _dragging = false; }

void ScrollRect::OnDisable() {
    _dragging = false;
    _velocity = glm::vec2(0.0f);
}

void ScrollRect::LateUpdate() {
    RectTransform* content = Content.Get();
    float dt = Time::UnscaledDeltaTime();
    if (!content) return;
    // A hidden window's scroll view neither glides nor lays its content out to clamp it.
    if (!UITree::IsShown(Owner())) {
        _dragging = false;
        _velocity = glm::vec2(0.0f);
        return;
    }
    EnsureBaseline();
    if (_dragging) {
        if (Inertia && dt > 0) {
            glm::vec2 frameVelocity = (content->AnchoredPosition - _previousContent) / dt;
            // Blends a tenth of a second's worth of movement instead of taking the last frame
            // alone, so one uneven frame does not decide the glide. At dt 0.02 the new speed
            // weighs 0.2; from dt 0.1 on it replaces the old one.
            _velocity = glm::mix(_velocity, frameVelocity, std::min(dt * 10.0f, 1.0f));
        }
    } else if (_velocity != glm::vec2(0.0f) && dt > 0) {
        glm::vec2 start = content->AnchoredPosition;
        for (int axis = 0; axis < 2; ++axis) {
            bool enabled = axis == 0 ? Horizontal : Vertical;
            // Raising the rate to dt makes the slowing independent of frame rate: at 0.135, half a
            // second leaves about 0.37 of the speed and a full second 0.135.
            _velocity[axis] *= std::pow(DecelerationRate, dt);
            if (!Inertia || !enabled || std::abs(_velocity[axis]) < MIN_SPEED) _velocity[axis] = 0;
        }
        content->AnchoredPosition = start + _velocity * dt;
    }
    // Runs even when nothing glides, so content or a viewport that changed size is pulled back to
    // the edge.
    glm::bvec2 clamped = Clamp();
    if (!_dragging) {
        if (clamped.x) _velocity.x = 0;
        if (clamped.y) _velocity.y = 0;
    }
    // Taken after the clamp, so a drag pushing against an edge measures no movement and builds up
    // no speed.
    _previousContent = content->AnchoredPosition;
    ReportChange();
}

} // namespace Engine

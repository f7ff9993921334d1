#pragma once
#include "engine/Core/Event.h"
#include "engine/Scene/Component.h"
#include "engine/Core/Object.h"
#include "engine/UI/PointerHandlers.h"
#include "engine/UI/RectTransform.h"

#include <glm/glm.hpp>

namespace Engine {

/// A scroll view: `Content` moves inside `Viewport` (empty: this object's rectangle) and is drawn
/// and hit only inside it. Dragging moves the content on the enabled axes, never past its edges
/// (no elastic overshoot); after a release it glides on and slows (`Inertia`, losing
/// 1 - `DecelerationRate` of its speed per second, in real time so it works while the game is
/// paused). The normalised position is 0..1 per axis: x 0 shows the left end, y 0 the bottom end.
/// Setting it works whatever the axes flags say (tweens scroll by code); `OnValueChanged` is
/// raised whenever it changes. An axis whose content fits the viewport does not scroll.
/// While it is not shown (under a hidden canvas) it neither glides nor lays its content out.
class ScrollRect : public Component, public IDragHandler {
public:
    /// What scrolls.
    ObjectRef<RectTransform> Content;
    /// The window it scrolls in; empty: this object's rectangle.
    ObjectRef<RectTransform> Viewport;
    /// Dragging scrolls sideways.
    bool Horizontal = true;
    /// Dragging scrolls up and down.
    bool Vertical = true;
    /// Glides on after a release.
    bool Inertia = true;
    /// The share of its speed a glide keeps after one second.
    float DecelerationRate = 0.135f;
    /// Raised with the normalised position whenever it changes.
    Event<glm::vec2> OnValueChanged;

    /// 0..1 per axis (an axis that does not scroll reads 0 or 1).
    /// @warning Lays out the viewport and the content to measure them: a walk up the tree each call.
    glm::vec2 NormalizedPosition() const;
    /// Scrolls to a normalised position, clamped to 0..1.
    void SetNormalizedPosition(glm::vec2 position);
    /// The sideways share.
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    /// Scrolls sideways only.
    void SetHorizontalNormalizedPosition(float x) { SetAxis(0, x); }
    /// The up-down share.
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    /// Scrolls up or down only.
    void SetVerticalNormalizedPosition(float y) { SetAxis(1, y); }

    /// The glide's speed, in content units per second.
    glm::vec2 Velocity() const { return _velocity; }
    /// Ends a glide where it is.
    void StopMovement() { _velocity = glm::vec2(0.0f); }
    /// A finger is dragging the content.
    bool IsDragging() const { return _dragging; }

    /// Takes hold of the content (the UI system calls these three).
    void OnBeginDrag(const PointerEventData& pointer) override;
    /// Moves the content with the pointer.
    void OnDrag(const PointerEventData& pointer) override;
    /// Lets go; the content glides on with `Inertia`.
    void OnEndDrag(const PointerEventData& pointer) override;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Bounds {
        Rect View;     // the viewport, in viewport space
        Rect Content;  // the content's bounds, in viewport space
    };

    const RectTransform* ViewportRect() const;
    bool ReadBounds(Bounds& bounds) const;
    bool CanScroll(int axis, const Bounds& bounds) const;
    void SetAxis(int axis, float value);
    // Moves the content by `delta` in viewport units.
    void MoveContent(glm::vec2 delta);
    // Pulls the content back inside; returns which axes had to move.
    glm::bvec2 Clamp();
    // The position last reported, taken before the first move so that only changes count.
    void EnsureBaseline();
    void ReportChange();
    glm::vec2 PointerInViewport(glm::vec2 screenPoint) const;

    bool _dragging = false;
    glm::vec2 _dragStartPointer{0.0f};
    glm::vec2 _dragStartContent{0.0f};
    glm::vec2 _previousContent{0.0f};
    glm::vec2 _velocity{0.0f};
    glm::vec2 _reported{0.0f};
    bool _hasBaseline = false;
};

} // namespace Engine

#pragma once
#include "engine/Core/Event.h"
#include "engine/Scene/Component.h"
#include "engine/Core/Object.h"
#include "engine/UI/PointerHandlers.h"
#include "engine/UI/RectTransform.h"

#include <glm/glm.hpp>

namespace Engine {

// A scroll view: `Content` moves inside `Viewport` (empty: this object's rectangle) and is drawn
// and hit only inside it. Dragging moves the content on the enabled axes, never past its edges
// (no elastic overshoot); after a release it glides on and slows (`Inertia`, losing
// 1 - `DecelerationRate` of its speed per second, in real time so it works while the game is
// paused). The normalised position is 0..1 per axis: x 0 shows the left end, y 0 the bottom end.
// Setting it works whatever the axes flags say (tweens scroll by code); `OnValueChanged` is
// raised whenever it changes. An axis whose content fits the viewport does not scroll.
class ScrollRect : public Component, public IDragHandler {
public:
    ObjectRef<RectTransform> Content;
    ObjectRef<RectTransform> Viewport;
    bool Horizontal = true;
    bool Vertical = true;
    bool Inertia = true;
    float DecelerationRate = 0.135f;
    Event<glm::vec2> OnValueChanged;

    glm::vec2 NormalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 position);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x) { SetAxis(0, x); }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y) { SetAxis(1, y); }

    // Content units per second.
    glm::vec2 Velocity() const { return _velocity; }
    void StopMovement() { _velocity = glm::vec2(0.0f); }
    bool IsDragging() const { return _dragging; }

    void OnBeginDrag(const PointerEventData& pointer) override;
    void OnDrag(const PointerEventData& pointer) override;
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

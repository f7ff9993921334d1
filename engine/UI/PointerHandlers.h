#pragma once
#include <glm/glm.hpp>

namespace Engine {

class GameObject;

/// One pointer (the mouse or one finger) as a handler sees it. Positions are screen pixels,
/// origin at the lower-left corner, y up; RectTransform::ScreenToLocal maps them into an element.
struct PointerEventData {
    /// 0 for the mouse, a finger's own number otherwise.
    int PointerId = 0;
    /// Where the pointer is now.
    glm::vec2 Position{0.0f};
    /// Where it went down.
    glm::vec2 PressPosition{0.0f};
    /// The move since the previous event of this pointer.
    glm::vec2 Delta{0.0f};
    /// The object that took the press, or null.
    /// @warning Good only during the call: the object may be destroyed afterwards.
    GameObject* PressTarget = nullptr;
};

/// Components implement these to take pointer events (see UISystem for who receives what).
/// A handler only hears events while it is enabled on an active object and every canvas group
/// above it is interactable (the closing up and end-drag events always arrive).
/// @warning Handlers run inside the UI system's handling of the event: one may destroy objects
/// (its own too), but must not feed the UI system another pointer event from inside.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    /// The pointer went down on this object (or on a graphic below it with no nearer handler).
    virtual void OnPointerDown(const PointerEventData& pointer) = 0;
};

/// Hears the end of a press it took.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    /// The pointer that pressed this object went up, wherever it is now.
    virtual void OnPointerUp(const PointerEventData& pointer) = 0;
};

/// Hears clicks: a press and release over the same object, with no drag between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    /// A click on this object.
    virtual void OnPointerClick(const PointerEventData& pointer) = 0;
};

/// Hears drags that began on it or below it.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    /// The drag starts (past the threshold, or at the press without one).
    virtual void OnBeginDrag(const PointerEventData& pointer) {}
    /// The dragging pointer moved.
    virtual void OnDrag(const PointerEventData& pointer) = 0;
    /// The dragging pointer went up, or the drag was cut short.
    virtual void OnEndDrag(const PointerEventData& pointer) {}
    /// A drag normally starts once the pointer has moved a few pixels, so that a tap on a
    /// button inside a scroll view stays a tap; a joystick or a slider follows at once.
    virtual bool UseDragThreshold() const { return true; }
};

} // namespace Engine

#pragma once
#include <glm/glm.hpp>

namespace Engine {

class GameObject;

// One pointer (the mouse or one finger) as a handler sees it. Positions are screen pixels,
// origin at the lower-left corner, y up; RectTransform::ScreenToLocal maps them into an element.
struct PointerEventData {
    int PointerId = 0;
    glm::vec2 Position{0.0f};
    glm::vec2 PressPosition{0.0f};
    glm::vec2 Delta{0.0f};  // since the previous event of this pointer
    GameObject* PressTarget = nullptr;
};

// Components implement these to take pointer events (see UISystem for who receives what).
// A handler only hears events while it is enabled on an active object and every canvas group
// above it is interactable (the closing up and end-drag events always arrive).
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& pointer) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& pointer) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& pointer) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& pointer) {}
    virtual void OnDrag(const PointerEventData& pointer) = 0;
    virtual void OnEndDrag(const PointerEventData& pointer) {}
    // A drag normally starts once the pointer has moved a few pixels, so that a tap on a
    // button inside a scroll view stays a tap; a joystick or a slider follows at once.
    virtual bool UseDragThreshold() const { return true; }
};

} // namespace Engine

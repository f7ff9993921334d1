/*
 * Turns one finger's position into a handle offset and two input axis values. A press claims the
 * pointer id, drags with that id steer, and its release or a disable frees the id and zeroes the
 * output.
 */
#include "engine/UI/Joystick.h"

#include "engine/Input/Input.h"
#include "engine/Scene/GameObject.h"

namespace Engine {

float Joystick::EffectiveRadius() const {
    if (Radius > 0) return Radius;
    auto* background = Owner().GetComponent<RectTransform>();
    return background ? background->LocalRect().Width * 0.5f : 0.0f;
}

void Joystick::OnPointerDown(const PointerEventData& pointer) {
    if (IsHeld()) return;
    _pointerId = pointer.PointerId;
    Steer(pointer.Position);
}

void Joystick::OnDrag(const PointerEventData& pointer) {
    if (pointer.PointerId == _pointerId) Steer(pointer.Position);
}

void Joystick::OnPointerUp(const PointerEventData& pointer) {
    if (pointer.PointerId == _pointerId) Release();
}

void Joystick::Steer(glm::vec2 screenPoint) {
    auto* background = Owner().GetComponent<RectTransform>();
    float radius = EffectiveRadius();
    if (!background || radius <= 0) return;
    // Measured from the background's centre, whatever its pivot.
    glm::vec2 offset = background->ScreenToLocal(screenPoint) - background->LocalRect().Center();
    float length = glm::length(offset);
    // Shortens both components alike, keeping the direction: with a radius of 100, (120, 160)
    // becomes (60, 80) and the axes read 0.6 and 0.8.
    if (length > radius) offset *= radius / length;
    if (RectTransform* handle = Handle.Get()) handle->AnchoredPosition = offset;
    glm::vec2 direction = offset / radius;
    // The handle has already moved, so it still follows the finger inside the dead zone while the
    // axes read 0.
    Write(glm::length(direction) < DeadZone ? glm::vec2(0.0f) : direction);
}

void Joystick::Release() {
    if (!IsHeld()) return;
    _pointerId = -1;
    if (RectTransform* handle = Handle.Get()) handle->AnchoredPosition = glm::vec2(0.0f);
    Write(glm::vec2(0.0f));
}

void Joystick::Write(glm::vec2 direction) {
    _direction = direction;
    Input::SetAxis(HorizontalAxis, direction.x);
    Input::SetAxis(VerticalAxis, direction.y);
}

} // namespace Engine

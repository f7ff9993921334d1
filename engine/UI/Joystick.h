#pragma once
#include "engine/Scene/Component.h"
#include "engine/Core/Object.h"
#include "engine/UI/PointerHandlers.h"
#include "engine/UI/RectTransform.h"

#include <glm/glm.hpp>

#include <string>

namespace Engine {

/// The on-screen joystick, placed on its background. A finger pressed on it drags `Handle`
/// (a child anchored at the background's centre) within `Radius`, and the offset, as a share of
/// the radius, is written to the input axes `HorizontalAxis` and `VerticalAxis` (-1..1; below
/// `DeadZone` it reads 0). Releasing it, or switching it off, returns the handle to the centre
/// and the axes to 0. Only the finger that pressed it steers it.
class Joystick : public Component, public IPointerDownHandler, public IPointerUpHandler, public IDragHandler {
public:
    /// The knob that follows the finger.
    ObjectRef<RectTransform> Handle;
    /// How far the knob goes, in canvas units; 0: half the background's width.
    float Radius = 0.0f;
    /// Share of the radius below which the axes read 0.
    float DeadZone = 0.1f;
    /// The input axis that gets the sideways share.
    std::string HorizontalAxis = "Horizontal";
    /// The input axis that gets the up-down share.
    std::string VerticalAxis = "Vertical";

    /// The share last written to the axes (x right, y up; 0 in the dead zone).
    glm::vec2 Direction() const { return _direction; }
    /// A finger is on it.
    bool IsHeld() const { return _pointerId >= 0; }

    /// Takes the finger and steers to it (the UI system calls these three).
    void OnPointerDown(const PointerEventData& pointer) override;
    /// Lets go when the steering finger lifts.
    void OnPointerUp(const PointerEventData& pointer) override;
    /// Steers to the steering finger.
    void OnDrag(const PointerEventData& pointer) override;
    /// False: it follows the finger at once.
    bool UseDragThreshold() const override { return false; }

protected:
    void OnDisable() override { Release(); }

private:
    float EffectiveRadius() const;
    void Steer(glm::vec2 screenPoint);
    void Release();
    void Write(glm::vec2 direction);

    int _pointerId = -1;
    glm::vec2 _direction{0.0f};
};

} // namespace Engine

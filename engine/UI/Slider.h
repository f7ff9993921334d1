#pragma once
#include "engine/Core/Event.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Selectable.h"

namespace Engine {

/// A value between `MinValue` and `MaxValue`, left (min) to right (max). Pressing or dragging
/// sets the value under the pointer; `OnValueChanged` is raised when the value actually changes.
/// `FillRect` (stretched from the left up to the value) and `HandleRect` (at the value) show it;
/// the pointer is measured over the handle's parent, else the fill's parent, else the slider.
class Slider : public Selectable, public IDragHandler {
public:
    /// The value at the left end.
    float MinValue = 0.0f;
    /// The value at the right end.
    float MaxValue = 1.0f;
    /// Rounds the value to whole numbers.
    bool WholeNumbers = false;
    /// Raised with the new value when it changes.
    Event<float> OnValueChanged;
    /// Stretched from the left up to the value.
    ObjectRef<RectTransform> FillRect;
    /// Placed at the value.
    ObjectRef<RectTransform> HandleRect;

    /// The value, within the range.
    float Value() const { return Clamp(_value); }
    /// Sets the value (clamped, rounded with `WholeNumbers`), raising `OnValueChanged` if it changed.
    void SetValue(float value) { Apply(value, true); }
    /// Sets the value without raising `OnValueChanged`.
    void SetValueWithoutNotify(float value) { Apply(value, false); }
    /// The value as a share of the range, 0..1.
    float NormalizedValue() const;
    /// Sets the value from a share of the range.
    void SetNormalizedValue(float normalized);

    /// Sets the value under the pointer (the UI system calls these two).
    void OnPointerDown(const PointerEventData& pointer) override;
    /// Follows the pointer.
    void OnDrag(const PointerEventData& pointer) override;
    /// False: it follows the pointer at once.
    bool UseDragThreshold() const override { return false; }

protected:
    void ShowState() override;

private:
    float Clamp(float value) const;
    void Apply(float value, bool notify);
    void SetFromPointer(glm::vec2 screenPoint);
    void UpdateVisuals();

    float _value = 0.0f;
};

} // namespace Engine

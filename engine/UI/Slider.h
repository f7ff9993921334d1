#pragma once
#include "engine/Core/Event.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Selectable.h"

namespace Engine {

// A value between `MinValue` and `MaxValue`, left (min) to right (max). Pressing or dragging
// sets the value under the pointer; `OnValueChanged` is raised when the value actually changes.
// `FillRect` (stretched from the left up to the value) and `HandleRect` (at the value) show it;
// the pointer is measured over the handle's parent, else the fill's parent, else the slider.
class Slider : public Selectable, public IDragHandler {
public:
    float MinValue = 0.0f;
    float MaxValue = 1.0f;
    bool WholeNumbers = false;
    Event<float> OnValueChanged;
    ObjectRef<RectTransform> FillRect;
    ObjectRef<RectTransform> HandleRect;

    float Value() const { return Clamp(_value); }
    void SetValue(float value) { Apply(value, true); }
    void SetValueWithoutNotify(float value) { Apply(value, false); }
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);

    void OnPointerDown(const PointerEventData& pointer) override;
    void OnDrag(const PointerEventData& pointer) override;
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

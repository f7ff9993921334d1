/*
 * Keeps one number within a range and shows it through the horizontal anchors of the fill and
 * handle. Pointer positions become a share of the range, then a value, and end in Apply, which
 * stores, redraws and notifies in that order.
 */
#include "engine/UI/Slider.h"

#include "engine/Scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float Slider::Clamp(float value) const {
    // std::clamp needs its limits in order, so a range given backwards is sorted first. A value
    // that is not finite becomes the lower limit.
    float low = std::min(MinValue, MaxValue), high = std::max(MinValue, MaxValue);
    if (!std::isfinite(value)) value = low;
    value = std::clamp(value, low, high);
    return WholeNumbers ? std::round(value) : value;
}

float Slider::NormalizedValue() const {
    if (MaxValue == MinValue) return 0.0f;
    // Works for a reversed range too: from 10 down to 0, a value of 7.5 gives -2.5 / -10 = 0.25.
    return std::clamp((Value() - MinValue) / (MaxValue - MinValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(MinValue + (MaxValue - MinValue) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::Apply(float value, bool notify) {
    float clamped = Clamp(value);
    bool changed = clamped != Value();
    // Stored before the event, so a listener that reads Value() gets the new one.
    _value = clamped;
    UpdateVisuals();
    if (changed && notify) OnValueChanged.Invoke(clamped);
}

void Slider::OnPointerDown(const PointerEventData& pointer) {
    // The base call comes first to record the press and show its tint.
    Selectable::OnPointerDown(pointer);
    if (IsInteractable()) SetFromPointer(pointer.Position);
}

void Slider::OnDrag(const PointerEventData& pointer) {
    if (IsInteractable()) SetFromPointer(pointer.Position);
}

void Slider::SetFromPointer(glm::vec2 screenPoint) {
    const RectTransform* area = Owner().GetComponent<RectTransform>();
    for (RectTransform* part : {HandleRect.Get(), FillRect.Get()}) {
        if (!part || !part->GetTransform().Parent()) continue;
        // The parent is measured, not the part, since the handle and fill themselves move with the
        // value.
        if (auto* parent = part->GetTransform().Parent()->Owner().GetComponent<RectTransform>()) {
            area = parent;
            break;
        }
    }
    if (!area) return;
    Rect rect = area->LocalRect();
    if (rect.Width <= 0) return;
    // Local space has its origin at the pivot, so the left edge is subtracted. With width 200 and
    // a centred pivot, X is -100, and a pointer at 50 gives 150 / 200 = 0.75.
    SetNormalizedValue((area->ScreenToLocal(screenPoint).x - rect.X) / rect.Width);
}

void Slider::ShowState() { UpdateVisuals(); }

void Slider::UpdateVisuals() {
    float normalized = NormalizedValue();
    if (RectTransform* fill = FillRect.Get()) {
        fill->AnchorMin.x = 0.0f;
        fill->AnchorMax.x = normalized;
    }
    if (RectTransform* handle = HandleRect.Get()) handle->AnchorMin.x = handle->AnchorMax.x = normalized;
}

} // namespace Engine

/*
 * Tints a widget's graphic by whether it is held and whether use is allowed. Pointer events apply
 * the tint at once, and LateUpdate repeats it while the widget is shown, so changed flags, colours
 * or canvas groups appear without an event.
 */
#include "engine/UI/Selectable.h"

#include "engine/Scene/GameObject.h"
#include "engine/UI/UITree.h"

namespace Engine {

bool Selectable::IsInteractable() const { return Interactable && UITree::AllowsInteraction(Owner()); }

void Selectable::OnPointerDown(const PointerEventData&) {
    // A press while use is not allowed is not remembered, so enabling the widget mid-press does
    // not show it as held.
    _pressed = IsInteractable();
    ApplyTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    _pressed = false;
    ApplyTint();
}

void Selectable::LateUpdate() {
    if (!UITree::IsShown(Owner())) return;
    ApplyTint();
    ShowState();
}

void Selectable::OnDisable() {
    _pressed = false;
    ApplyTint();
}

Graphic* Selectable::Target() const {
    if (Graphic* target = TargetGraphic.Get()) return target;
    return Owner().GetComponent<Graphic>();
}

void Selectable::ApplyTint() {
    Graphic* target = Target();
    if (!target) return;
    // Disabled wins over pressed.
    if (!IsInteractable()) target->SetTint(DisabledColor);
    else target->SetTint(_pressed ? PressedColor : NormalColor);
}

} // namespace Engine

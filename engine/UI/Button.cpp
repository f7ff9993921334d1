/*
 * Invokes OnClick on a pointer click, only while the button is interactable.
 */
#include "engine/UI/Button.h"

namespace Engine {

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) OnClick.Invoke();
}

} // namespace Engine

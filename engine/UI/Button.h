#pragma once
#include "engine/Core/Event.h"
#include "engine/UI/Selectable.h"

namespace Engine {

/// Raises `OnClick` when pressed and released over it while interactable. `OnClick.Clear()`
/// removes every listener (windows rebind their buttons that way).
class Button : public Selectable, public IPointerClickHandler {
public:
    /// Raised on each click while interactable; a listener may close the window holding the button.
    Event<> OnClick;

    /// Raises `OnClick` if the button is interactable (the UI system calls it).
    void OnPointerClick(const PointerEventData& pointer) override;
};

} // namespace Engine

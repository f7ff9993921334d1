#pragma once
#include "engine/Scene/Component.h"
#include "engine/Core/Object.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/PointerHandlers.h"

#include <glm/glm.hpp>

namespace Engine {

/// Base of the widgets a player presses (Button, Toggle, Slider, InputField): the interactable
/// flag and the colour tint of its target graphic for the normal, pressed and disabled states.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    /// False: it ignores the player and shows `DisabledColor`.
    bool Interactable = true;
    /// The graphic tinted by the state; empty: the first graphic on this object.
    ObjectRef<Graphic> TargetGraphic;
    /// The tint at rest.
    glm::vec4 NormalColor{1.0f};
    /// The tint while held down.
    glm::vec4 PressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    /// The tint while not interactable.
    glm::vec4 DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    /// Its own flag and every canvas group above it allow use.
    /// @warning Walks up the object's parents, reading each one's canvas groups.
    bool IsInteractable() const;
    /// Held down by a pointer now.
    bool IsPressed() const { return _pressed; }

    /// Shows the pressed tint (the UI system calls it).
    void OnPointerDown(const PointerEventData& pointer) override;
    /// Shows the tint at rest again.
    void OnPointerUp(const PointerEventData& pointer) override;

protected:
    // Keeps the tint and the widget's own look (`ShowState`) in step, only while it is shown:
    // a hidden window's widgets do no per-frame work.
    void LateUpdate() final;
    void OnDisable() override;
    /// The widget's own look beyond the tint, brought in step each frame it is shown.
    virtual void ShowState() {}
    void ApplyTint();
    Graphic* Target() const;

private:
    bool _pressed = false;
};

} // namespace Engine

#pragma once
#include "engine/Scene/Component.h"
#include "engine/UI/Rect.h"

#include <glm/glm.hpp>

namespace Engine {

class RectTransform;

/// Something drawn on a canvas (Image, Text, Spotlight). Graphics are also what pointers hit:
/// with `RaycastTarget` set, the graphic catches a pointer inside its rectangle, whether or not
/// anything handles it, so a plain image over a button blocks it. Drawing order is the object
/// tree's order (later siblings on top); a disabled graphic is neither drawn nor hit.
class Graphic : public Component {
public:
    /// The colour it is drawn in (an image's sprite is multiplied by it).
    glm::vec4 Color{1.0f};
    /// Whether it catches pointers.
    bool RaycastTarget = true;

    /// Whether a point (in this element's own space) hits it. `canvasPoint` is the same point
    /// in root canvas units.
    virtual bool HitTest(glm::vec2 localPoint, const Rect& localRect, glm::vec2 canvasPoint) const {
        return localRect.Contains(localPoint);
    }

    /// The colour a widget lays over this graphic (a button's pressed tint, a toggle's
    /// checkmark fading out); multiplied with `Color` when drawn. Widgets own it.
    glm::vec4 Tint() const { return _tint; }
    /// Sets the tint.
    /// @warning A widget targeting this graphic sets it again every frame it is shown.
    void SetTint(glm::vec4 tint) { _tint = tint; }

    /// `Color` times the tint: what is drawn (before canvas group alphas).
    glm::vec4 DrawColor() const { return Color * _tint; }

private:
    glm::vec4 _tint{1.0f};
};

} // namespace Engine

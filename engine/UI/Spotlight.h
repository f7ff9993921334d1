#pragma once
#include "engine/UI/Graphic.h"

namespace Engine {

/// A dark overlay over its rectangle with a round hole, to point the player at one control
/// (the tutorial). It blocks pointers everywhere except inside the hole, so only the lit
/// control can be used. `Center` and `Radius` are in root canvas units, so that the hole can be
/// put on any element with `Center = target.CanvasPosition()`.
class Spotlight : public Graphic {
public:
    /// Three-quarters black.
    Spotlight() { Color = {0.0f, 0.0f, 0.0f, 0.75f}; }

    /// The hole's centre, in root canvas units.
    glm::vec2 Center{0.0f};
    /// The hole's radius, in root canvas units.
    float Radius = 100.0f;

    /// Hit inside its rectangle but outside the hole.
    bool HitTest(glm::vec2 localPoint, const Rect& localRect, glm::vec2 canvasPoint) const override {
        if (!localRect.Contains(localPoint)) return false;
        glm::vec2 offset = canvasPoint - Center;
        return glm::dot(offset, offset) > Radius * Radius;
    }
};

} // namespace Engine

#pragma once
#include "engine/Scene/Component.h"
#include "engine/UI/Rect.h"

#include <glm/glm.hpp>

#include <vector>

namespace Engine {

// The root of a UI tree. A root canvas (one with no canvas above it) covers the screen and
// scales its units from a landscape reference resolution: a 1920x1080 layout fits any screen,
// blending width and height matching by `MatchWidthOrHeight` (0 width, 1 height). Root canvases
// draw in `SortOrder` (higher on top; equal orders in creation order). A nested canvas is laid
// out like any element and draws in place; enabling or disabling a canvas shows or hides
// everything below it while the objects stay alive, which is how windows show and hide.
class Canvas : public Component {
public:
    static constexpr glm::vec2 REFERENCE_RESOLUTION{1920.0f, 1080.0f};

    Canvas();
    ~Canvas() override;

    int SortOrder = 0;
    glm::vec2 ReferenceResolution = REFERENCE_RESOLUTION;
    float MatchWidthOrHeight = 0.5f;

    bool IsRoot() const;
    Canvas* RootCanvas() const;
    // Screen pixels per canvas unit (a nested canvas answers for its root).
    float ScaleFactor() const;
    // The root canvas's size in canvas units.
    glm::vec2 Size() const;
    // This canvas's rectangle in screen pixels.
    Rect PixelRect() const;
    // Enabled, active, and no canvas above it disabled.
    bool IsVisible() const;

    // Every canvas that exists, in creation order.
    static const std::vector<Canvas*>& All();
};

} // namespace Engine

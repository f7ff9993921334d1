#pragma once
#include "engine/Scene/Component.h"
#include "engine/UI/Rect.h"

#include <glm/glm.hpp>

#include <vector>

namespace Engine {

/// The root of a UI tree. A root canvas (one with no canvas above it) covers the screen and
/// scales its units from a landscape reference resolution: a 1920x1080 layout fits any screen,
/// blending width and height matching by `MatchWidthOrHeight` (0 width, 1 height). Root canvases
/// draw in `SortOrder` (higher on top; equal orders in creation order). A nested canvas is laid
/// out like any element and draws in place; enabling or disabling a canvas shows or hides
/// everything below it while the objects stay alive, which is how windows show and hide.
class Canvas : public Component {
public:
    /// The layout size the game's screens are made for.
    static constexpr glm::vec2 REFERENCE_RESOLUTION{1920.0f, 1080.0f};

    /// Joins the list of every canvas (`All`).
    Canvas();
    ~Canvas() override;

    /// Drawing order of a root canvas: higher on top. A nested canvas ignores it.
    int SortOrder = 0;
    /// The root canvas's layout size at a scale of 1.
    glm::vec2 ReferenceResolution = REFERENCE_RESOLUTION;
    /// 0 scales by the width alone, 1 by the height alone, between blends the two.
    float MatchWidthOrHeight = 0.5f;

    /// No canvas above it.
    /// @warning Walks up the object's parents, asking each for a canvas.
    bool IsRoot() const;
    /// The root canvas above (or this one).
    /// @warning Walks up to the root, as `IsRoot` does.
    Canvas* RootCanvas() const;
    /// Screen pixels per canvas unit (a nested canvas answers for its root).
    float ScaleFactor() const;
    /// The root canvas's size in canvas units.
    glm::vec2 Size() const;
    /// This canvas's rectangle in screen pixels.
    Rect PixelRect() const;
    /// Enabled, active, and no canvas above it disabled.
    bool IsVisible() const;

    /// Every canvas that exists, in creation order.
    /// @warning Changes as canvases are made and destroyed: copy it before doing either while walking it.
    static const std::vector<Canvas*>& All();
};

} // namespace Engine

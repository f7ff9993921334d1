#pragma once
#include "engine/UI/Graphic.h"

#include <imgui.h>

#include <string>

namespace Engine {

/// How much of an image shows, for bars and round timers.
enum class FillMethod {
    None,        ///< the whole image
    Horizontal,  ///< from the left edge
    Vertical,    ///< from the bottom edge
    Radial360,   ///< clockwise from the top
};

/// A picture or a plain colour rectangle. `SpriteName` looks the picture up in the sprite
/// registry; `Texture` (a texture the renderer already has, such as a loaded picture or a render
/// target) wins over it; with neither, the rectangle is filled with `Color`.
class Image : public Graphic {
public:
    /// The sprite to draw; a name the registry lacks draws a plain rectangle (warned once).
    std::string SpriteName;
    /// A renderer texture that wins over `SpriteName`.
    /// @warning The image does not own it: whoever made it keeps it alive while it is drawn.
    ImTextureID Texture = nullptr;
    /// How `FillAmount` cuts the image.
    FillMethod Fill = FillMethod::None;
    /// 0..1, used when `Fill` is not None.
    float FillAmount = 1.0f;
    /// Draws the sprite in its own proportions, the largest that fits, centred.
    bool PreserveAspect = false;
};

} // namespace Engine

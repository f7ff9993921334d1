#pragma once
#include "engine/UI/Graphic.h"

#include <imgui.h>

#include <string>

namespace Engine {

enum class FillMethod {
    None,        // the whole image
    Horizontal,  // from the left edge
    Vertical,    // from the bottom edge
    Radial360,   // clockwise from the top
};

// A picture or a plain colour rectangle. `SpriteName` looks the picture up in the sprite
// registry; `Texture` (a texture the renderer already has, such as a loaded picture or a render
// target) wins over it; with neither, the rectangle is filled with `Color`.
class Image : public Graphic {
public:
    std::string SpriteName;
    ImTextureID Texture = nullptr;
    FillMethod Fill = FillMethod::None;
    float FillAmount = 1.0f;  // 0..1, used when Fill is not None
    bool PreserveAspect = false;
};

} // namespace Engine

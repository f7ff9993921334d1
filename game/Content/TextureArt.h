#pragma once
#include "engine/Json/Json.h"
#include "engine/Render/Bitmap.h"
#include "engine/Render/Texture.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <memory>

namespace Content {

// Draws the themes' floor textures from a recipe in their data: a base colour, then layers
// (value noise, speckles and blades, tiles, cells, waves), each seamless so that the texture
// repeats across a floor without a seam.
//
//     {"Size": 64, "Seed": 3, "Base": [0.3, 0.5, 0.2],
//      "Layers": [{"Kind": "Noise", "Colour": [0.2, 0.4, 0.1], "Cells": 8, "Amount": 0.6}]}
class TextureArt {
public:
    static constexpr int MIN_SIZE = 8;
    static constexpr int MAX_SIZE = 256;
    // Drawn at start-up: a recipe stays cheap.
    static constexpr std::size_t MAX_LAYERS = 8;

    // The recipe's pixels.
    // @warning Throws Engine::JsonError naming the key of what does not fit.
    static Engine::Bitmap Paint(const Engine::Json& recipe);

    // How far above the texture's average its tint lies.
    static constexpr float TINT_HEADROOM = 1.2f;

    // What a material shows the pixels with: the average colour a little brightened, so that the
    // detail below stays mostly within range and an untextured draw still shows the texture's tint.
    static glm::vec3 Tint(const Engine::Bitmap& pixels);
    // The pixels divided by the tint: multiplied into the tint, they give the painted pixels back.
    static std::shared_ptr<const Engine::Texture> Detail(const Engine::Bitmap& pixels, glm::vec3 tint);
};

} // namespace Content

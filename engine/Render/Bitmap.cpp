/*
 * Holds an image as one block of bytes, four to a pixel, row after row with no padding. Pixel
 * access, filling, flipping and PNG writing all rely on that layout. Reads outside the image give
 * transparent black and writes there do nothing.
 */
#include "engine/Render/Bitmap.h"

#include "engine/Core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// The one place the PNG writer is compiled.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace Engine {

namespace {
constexpr int CHANNELS = 4;
}

// The buffer is sized from the clamped members, not the arguments, so -5 by 10 allocates nothing.
// They must therefore be declared before _pixels. Every byte starts at 0.
Bitmap::Bitmap(int width, int height)
    : _width(std::max(width, 0)), _height(std::max(height, 0)),
      _pixels(static_cast<std::size_t>(_width) * _height * CHANNELS, 0) {}

Bitmap Bitmap::Filled(int width, int height, glm::u8vec4 colour) {
    Bitmap image(width, height);
    for (std::size_t i = 0; i < image._pixels.size(); i += CHANNELS) {
        std::memcpy(&image._pixels[i], &colour[0], CHANNELS);
    }
    return image;
}

glm::u8vec4 Bitmap::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return {0, 0, 0, 0};
    // In an image 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92. Widening y first
    // keeps the product from overflowing an int.
    const std::uint8_t* p = &_pixels[(static_cast<std::size_t>(y) * _width + x) * CHANNELS];
    return {p[0], p[1], p[2], p[3]};
}

void Bitmap::SetPixel(int x, int y, glm::u8vec4 colour) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    std::memcpy(&_pixels[(static_cast<std::size_t>(y) * _width + x) * CHANNELS], &colour[0], CHANNELS);
}

void Bitmap::FlipRows() {
    const std::size_t stride = static_cast<std::size_t>(_width) * CHANNELS;
    std::vector<std::uint8_t> row(stride);
    // With five rows, 0 swaps with 4 and 1 with 3; the middle row stays put.
    for (int top = 0, bottom = _height - 1; top < bottom; ++top, --bottom) {
        std::uint8_t* a = &_pixels[top * stride];
        std::uint8_t* b = &_pixels[bottom * stride];
        std::memcpy(row.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, row.data(), stride);
    }
}

void Bitmap::MakeOpaque() {
    // Starts at the first pixel's fourth byte, its alpha, and steps from alpha to alpha.
    for (std::size_t i = 3; i < _pixels.size(); i += CHANNELS) _pixels[i] = 255;
}

bool Bitmap::WritePng(const std::filesystem::path& path) const {
    if (Empty()) {
        Log::Error(fmt::format("Cannot write an empty image to {}", path.string()));
        return false;
    }
    // The last argument is the bytes per row.
    const int written = stbi_write_png(path.string().c_str(), _width, _height, CHANNELS, _pixels.data(),
                                       _width * CHANNELS);
    if (!written) Log::Error(fmt::format("Could not write the image {}", path.string()));
    return written != 0;
}

// Clamped before scaling, so 1.5 gives 255 instead of wrapping; 0.5 becomes 127.5 and rounds to
// 128.
glm::u8vec4 Bitmap::ToBytes(const glm::vec4& colour) {
    auto channel = [](float value) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
    };
    return {channel(colour.x), channel(colour.y), channel(colour.z), channel(colour.w)};
}

} // namespace Engine

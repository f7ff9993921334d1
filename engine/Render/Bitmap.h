#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <glm/ext/vector_uint4_sized.hpp>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace Engine {

/// RGBA pixels, 8 bits a channel, top row first: the form of screenshots, read-backs and the
/// pixel data of generated sprites.
class Bitmap {
public:
    /// An empty image (0 x 0).
    Bitmap() = default;
    /// Transparent black pixels; a negative size counts as 0.
    /// @warning Allocates width * height * 4 bytes.
    Bitmap(int width, int height);
    /// Every pixel `colour`.
    static Bitmap Filled(int width, int height, glm::u8vec4 colour);

    /// Width in pixels.
    int Width() const { return _width; }
    /// Height in pixels.
    int Height() const { return _height; }
    /// Width and height in pixels.
    glm::ivec2 Size() const { return {_width, _height}; }
    /// True when it has no pixel.
    bool Empty() const { return _width == 0 || _height == 0; }

    /// The pixel at column `x`, row `y` from the top; out of range reads transparent black.
    glm::u8vec4 Pixel(int x, int y) const;
    /// Sets the pixel at column `x`, row `y` from the top; out of range writes nothing.
    void SetPixel(int x, int y, glm::u8vec4 colour);

    /// The bytes, RGBA row by row from the top, `ByteCount()` of them.
    std::uint8_t* Data() { return _pixels.data(); }
    /// The bytes, read-only.
    const std::uint8_t* Data() const { return _pixels.data(); }
    /// Width * Height * 4.
    std::size_t ByteCount() const { return _pixels.size(); }

    /// Turns the rows upside down: GL reads bottom row first.
    void FlipRows();
    /// Sets every alpha to 255: a screenshot should not inherit whatever blending left behind.
    void MakeOpaque();

    /// Writes a PNG file; false, with an error logged, when the image is empty or the file
    /// cannot be written.
    bool WritePng(const std::filesystem::path& path) const;

    /// Converts a 0..1 colour to 8 bits a channel, rounding to nearest.
    static glm::u8vec4 ToBytes(const glm::vec4& colour);

private:
    int _width = 0;
    int _height = 0;
    std::vector<std::uint8_t> _pixels;
};

} // namespace Engine

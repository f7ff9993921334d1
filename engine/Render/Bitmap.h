#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <glm/ext/vector_uint4_sized.hpp>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace Engine {

// RGBA pixels, 8 bits a channel, top row first: the form of screenshots, read-backs and the
// pixel data of generated sprites.
class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height);
    static Bitmap Filled(int width, int height, glm::u8vec4 colour);

    int Width() const { return _width; }
    int Height() const { return _height; }
    glm::ivec2 Size() const { return {_width, _height}; }
    bool Empty() const { return _width == 0 || _height == 0; }

    // Out-of-range coordinates read as transparent black and write nothing.
    glm::u8vec4 Pixel(int x, int y) const;
    void SetPixel(int x, int y, glm::u8vec4 colour);

    std::uint8_t* Data() { return _pixels.data(); }
    const std::uint8_t* Data() const { return _pixels.data(); }
    std::size_t ByteCount() const { return _pixels.size(); }

    // GL reads bottom row first; this turns such a buffer the right way up.
    void FlipRows();
    // Screens are opaque: a screenshot should not inherit whatever alpha blending left behind.
    void MakeOpaque();

    // Logs and returns false when the file cannot be written.
    bool WritePng(const std::filesystem::path& path) const;

    // Converts a 0..1 colour to 8 bits a channel, rounding to nearest.
    static glm::u8vec4 ToBytes(const glm::vec4& colour);

private:
    int _width = 0;
    int _height = 0;
    std::vector<std::uint8_t> _pixels;
};

} // namespace Engine

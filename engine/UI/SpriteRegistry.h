#pragma once
#include <imgui.h>

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// A picture the UI draws by name: RGBA pixels, 8 bits a channel, rows from the top.
/// The renderer uploads it and stores its texture in `TextureId`; a new `Version` asks for a
/// fresh upload.
struct Sprite {
    /// The name images refer to it by.
    std::string Name;
    /// Width in pixels.
    int Width = 0;
    /// Height in pixels.
    int Height = 0;
    /// Width * Height * 4 bytes; the registry pads or cuts what it is given to that.
    std::vector<std::uint8_t> Pixels;
    /// The renderer's texture, or null until the first upload.
    ImTextureID TextureId = nullptr;
    /// Raised on every change of the pixels; a renderer re-uploads when it differs from its own.
    int Version = 0;
};

/// Sprites by name, drawn in code so that content refers to pictures without image files.
/// Built in are the plain shapes every UI needs, white so that an image tints them:
/// "White" (a 4x4 fill), "RoundedRect", "Circle" and "Ring". An application adds its own
/// pictures (icons, panels of its proportions) with `AddShape`, `AddRoundedRect` or `Add`, at
/// start-up, before the screens that show them are built.
class SpriteRegistry {
public:
    /// Side in pixels of the built-in shapes, and a fair size for an icon drawn with `AddShape`.
    static constexpr int ICON_SIZE = 128;

    /// A registry holding the built-in shapes.
    SpriteRegistry();
    /// The registry the application's UI draws from, made on first use and kept for the process.
    static SpriteRegistry& Default();

    /// Adds or replaces a sprite; a replaced sprite keeps its address and asks for a re-upload.
    /// @warning Replacing an uploaded sprite costs a texture upload on the next UI draw.
    Sprite& Add(std::string name, int width, int height, std::vector<std::uint8_t> pixels);
    /// The sprite of that name, or null. The address stays good while the registry lives.
    Sprite* Find(std::string_view name);
    /// Every sprite, by name.
    const std::map<std::string, Sprite, std::less<>>& All() const { return _sprites; }

    /// A square of one colour, `size` pixels a side.
    Sprite& AddSolid(std::string name, glm::vec4 color, int size = 4);
    /// A white rectangle with corners rounded by `radius` pixels (clamped to half the shorter side).
    Sprite& AddRoundedRect(std::string name, int width, int height, float radius);
    /// A white square shape from a signed distance function over [-1, 1]^2 (y up, negative
    /// inside), smoothed over one pixel at the edge.
    /// @warning Calls `distance` once for every pixel (size * size times).
    Sprite& AddShape(std::string name, int size, const std::function<float(glm::vec2)>& distance);

    /// Signed distance from `p` to a box centred at the origin with half-extents `half`.
    static float BoxDistance(glm::vec2 p, glm::vec2 half);
    /// Signed distance from `p` to such a box with its corners rounded by `radius`.
    static float RoundedBoxDistance(glm::vec2 p, glm::vec2 half, float radius);
    /// Distance from `p` to the segment from `a` to `b`; subtract a half width for a stroke.
    static float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b);
    /// Signed distance from `p` to a convex polygon whose corners run counter-clockwise.
    static float PolygonDistance(glm::vec2 p, std::initializer_list<glm::vec2> corners);

private:
    void AddBuiltIns();

    std::map<std::string, Sprite, std::less<>> _sprites;
};

} // namespace Engine

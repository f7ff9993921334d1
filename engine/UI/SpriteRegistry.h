#pragma once
#include <imgui.h>

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A picture the UI draws by name. Pixels are RGBA, 8 bits a channel, rows from the top.
// The renderer uploads it and stores its texture in `TextureId`; a new `Version` asks for a
// fresh upload.
struct Sprite {
    std::string Name;
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Pixels;
    ImTextureID TextureId = nullptr;
    int Version = 0;
};

// Sprites by name, drawn in code so that content refers to pictures without image files.
// White shapes and icons are meant to be tinted by the image's colour. Built in:
// "White", "RoundedRect", "Circle", "Ring", and the icons "Star", "Heart", "Diamond", "Drop",
// "Coin", "Cross", "Check", "Play", "Pause", "Arrow" (pointing left), "Lock" and "Gear".
class SpriteRegistry {
public:
    static constexpr int ICON_SIZE = 128;

    SpriteRegistry();
    // The registry the game draws from.
    static SpriteRegistry& Default();

    // Adds or replaces a sprite; a replaced sprite keeps its address.
    Sprite& Add(std::string name, int width, int height, std::vector<std::uint8_t> pixels);
    Sprite* Find(std::string_view name);
    const std::map<std::string, Sprite, std::less<>>& All() const { return _sprites; }

    Sprite& AddSolid(std::string name, glm::vec4 color, int size = 4);
    Sprite& AddRoundedRect(std::string name, int width, int height, float radius);
    // A white shape from a signed distance function over [-1, 1]^2 (y up, negative inside),
    // smoothed over one pixel at the edge.
    Sprite& AddShape(std::string name, int size, const std::function<float(glm::vec2)>& distance);

private:
    void AddBuiltIns();

    std::map<std::string, Sprite, std::less<>> _sprites;
};

} // namespace Engine

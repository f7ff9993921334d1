/*
 * Holds sprites by name and draws simple ones from distance functions. Such a function is negative
 * inside a shape, zero on its edge and positive outside; the Add helpers turn it into the alpha of
 * white pixels, with a soft edge about one pixel wide. The helpers finish in Add, which stores
 * four bytes per pixel, top row first for the drawn shapes. The constructor fills in the built-in
 * sprites.
 */
#include "engine/UI/SpriteRegistry.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace Engine {

float SpriteRegistry::BoxDistance(glm::vec2 p, glm::vec2 half) {
    glm::vec2 d = glm::abs(p) - half;
    // The first term measures outside the box, the second inside. For half size (3, 2), the point
    // (5, 0) gives 2 and the centre gives -2.
    return glm::length(glm::max(d, glm::vec2(0.0f))) + std::min(std::max(d.x, d.y), 0.0f);
}

float SpriteRegistry::RoundedBoxDistance(glm::vec2 p, glm::vec2 half, float radius) {
    // Shrinking the box by the radius and then growing the result by it rounds the corners while
    // the straight sides stay in place.
    return BoxDistance(p, half - glm::vec2(radius)) - radius;
}

float SpriteRegistry::SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    glm::vec2 pa = p - a, ba = b - a;
    // The clamp holds the nearest point between the two ends. The ends must differ, or this
    // divides zero by zero.
    float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h);
}

// Needs a convex polygon with its corners counter-clockwise (y up) and no equal neighbours: the
// edge normals point outward only in that order, and an edge of no length has none. Inside, the
// largest distance to an edge line is the answer; outside, the distance to the nearest edge
// segment is used, which is right past the corners too.
float SpriteRegistry::PolygonDistance(glm::vec2 p, std::initializer_list<glm::vec2> corners) {
    const glm::vec2* points = corners.begin();
    std::size_t count = corners.size();
    float outside = -1e9f;
    float edge = 1e9f;
    for (std::size_t i = 0; i < count; ++i) {
        glm::vec2 a = points[i], b = points[(i + 1) % count];
        glm::vec2 normal = glm::normalize(glm::vec2(b.y - a.y, a.x - b.x));
        outside = std::max(outside, glm::dot(p - a, normal));
        edge = std::min(edge, SegmentDistance(p, a, b));
    }
    return outside > 0 ? edge : outside;
}

SpriteRegistry::SpriteRegistry() { AddBuiltIns(); }

SpriteRegistry& SpriteRegistry::Default() {
    static SpriteRegistry registry;
    return registry;
}

Sprite& SpriteRegistry::Add(std::string name, int width, int height, std::vector<std::uint8_t> pixels) {
    // Missing bytes are filled with zeros, which is transparent, and extra ones are cut off.
    pixels.resize(static_cast<std::size_t>(std::max(0, width) * std::max(0, height) * 4), 0);
    // A known name gets its existing entry back and is overwritten in place. The raised Version
    // lets a holder of the sprite tell that its pixels changed.
    auto [it, added] = _sprites.try_emplace(name);
    Sprite& sprite = it->second;
    sprite.Name = std::move(name);
    sprite.Width = width;
    sprite.Height = height;
    sprite.Pixels = std::move(pixels);
    ++sprite.Version;
    return sprite;
}

Sprite* SpriteRegistry::Find(std::string_view name) {
    auto it = _sprites.find(name);
    return it == _sprites.end() ? nullptr : &it->second;
}

Sprite& SpriteRegistry::AddSolid(std::string name, glm::vec4 color, int size) {
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < size * size; ++i) {
        // Adding 0.5 before the cast rounds to the nearest byte: 0.78 becomes 199 instead of 198.
        for (int c = 0; c < 4; ++c) pixels.push_back(static_cast<std::uint8_t>(std::clamp(color[c], 0.0f, 1.0f) * 255.0f + 0.5f));
    }
    return Add(std::move(name), size, size, std::move(pixels));
}

Sprite& SpriteRegistry::AddRoundedRect(std::string name, int width, int height, float radius) {
    std::vector<std::uint8_t> pixels;
    glm::vec2 half(width * 0.5f, height * 0.5f);
    // A radius above half the shorter side would turn the inner box inside out.
    radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            glm::vec2 p(x + 0.5f - half.x, half.y - y - 0.5f);
            // Distances are in pixels here: a pixel centre on the edge gets alpha 0.5, and one
            // half a pixel inside is fully opaque.
            float alpha = std::clamp(0.5f - RoundedBoxDistance(p, half, radius), 0.0f, 1.0f);
            pixels.insert(pixels.end(), {255, 255, 255, static_cast<std::uint8_t>(alpha * 255.0f + 0.5f)});
        }
    }
    return Add(std::move(name), width, height, std::move(pixels));
}

Sprite& SpriteRegistry::AddShape(std::string name, int size, const std::function<float(glm::vec2)>& distance) {
    std::vector<std::uint8_t> pixels;
    float pixel = 2.0f / static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The shape is drawn in a square from -1 to 1 with y up, sampled at pixel centres. At
            // size 64 a pixel measures 0.03125, so the first centre lies at x -0.984375.
            glm::vec2 p((x + 0.5f) * pixel - 1.0f, 1.0f - (y + 0.5f) * pixel);
            // Dividing by the pixel size turns the distance into pixels, so the soft edge is
            // equally wide at any size.
            float alpha = std::clamp(0.5f - distance(p) / pixel, 0.0f, 1.0f);
            pixels.insert(pixels.end(), {255, 255, 255, static_cast<std::uint8_t>(alpha * 255.0f + 0.5f)});
        }
    }
    return Add(std::move(name), size, size, std::move(pixels));
}

void SpriteRegistry::AddBuiltIns() {
    const int size = ICON_SIZE;
    AddSolid("White", glm::vec4(1.0f));
    AddRoundedRect("RoundedRect", size, size, size * 0.2f);
    AddShape("Circle", size, [](glm::vec2 p) { return glm::length(p) - 0.98f; });
    // A band reaching 0.12 to either side of radius 0.85, so from 0.73 to 0.97.
    AddShape("Ring", size, [](glm::vec2 p) { return std::abs(glm::length(p) - 0.85f) - 0.12f; });
}

} // namespace Engine

#include "engine/UI/SpriteRegistry.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace Engine {

namespace {

float Box(glm::vec2 p, glm::vec2 half) {
    glm::vec2 d = glm::abs(p) - half;
    return glm::length(glm::max(d, glm::vec2(0.0f))) + std::min(std::max(d.x, d.y), 0.0f);
}

float RoundedBox(glm::vec2 p, glm::vec2 half, float radius) { return Box(p, half - glm::vec2(radius)) - radius; }

float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    glm::vec2 pa = p - a, ba = b - a;
    float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h);
}

// Distance to a convex polygon whose points run counter-clockwise (negative inside).
float Polygon(glm::vec2 p, std::initializer_list<glm::vec2> corners) {
    const glm::vec2* points = corners.begin();
    std::size_t count = corners.size();
    float outside = -1e9f;
    float edge = 1e9f;
    for (std::size_t i = 0; i < count; ++i) {
        glm::vec2 a = points[i], b = points[(i + 1) % count];
        glm::vec2 normal = glm::normalize(glm::vec2(b.y - a.y, a.x - b.x));
        outside = std::max(outside, glm::dot(p - a, normal));
        edge = std::min(edge, Segment(p, a, b));
    }
    return outside > 0 ? edge : outside;
}

// A five-pointed star with a point at the top: fold the plane into one tenth, then measure to
// the single edge from the tip to the inner corner.
float Star(glm::vec2 p) {
    const float radius = 0.92f, innerShare = 0.45f;
    const glm::vec2 k1(0.809016994f, -0.587785252f);
    const glm::vec2 k2(-k1.x, k1.y);
    p.x = std::abs(p.x);
    p -= 2.0f * std::max(glm::dot(k1, p), 0.0f) * k1;
    p -= 2.0f * std::max(glm::dot(k2, p), 0.0f) * k2;
    p.x = std::abs(p.x);
    p.y -= radius;
    glm::vec2 edge = innerShare * glm::vec2(-k1.y, k1.x) - glm::vec2(0.0f, 1.0f);
    float h = std::clamp(glm::dot(p, edge) / glm::dot(edge, edge), 0.0f, radius);
    float side = p.y * edge.x - p.x * edge.y;
    return glm::length(p - edge * h) * (side < 0 ? -1.0f : 1.0f);
}

float Heart(glm::vec2 p) {
    p.x = std::abs(p.x);
    float lobe = glm::length(p - glm::vec2(0.38f, 0.3f)) - 0.42f;
    float point = Polygon(p, {{0.0f, -0.85f}, {0.72f, 0.12f}, {0.0f, 0.3f}});
    return std::min(lobe, point);
}

float Drop(glm::vec2 p) {
    float ball = glm::length(p - glm::vec2(0.0f, -0.25f)) - 0.55f;
    float tip = Polygon(p, {{0.5f, -0.05f}, {0.0f, 0.9f}, {-0.5f, -0.05f}});
    return std::min(ball, tip);
}

float Gear(glm::vec2 p) {
    float angle = std::atan2(p.y, p.x);
    float teeth = 0.72f + 0.14f * std::clamp(std::cos(angle * 8.0f) * 3.0f, -1.0f, 1.0f);
    float body = glm::length(p) - teeth;
    float hole = 0.28f - glm::length(p);
    return std::max(body, hole);
}

float Lock(glm::vec2 p) {
    float body = RoundedBox(p - glm::vec2(0.0f, -0.3f), {0.6f, 0.45f}, 0.1f);
    float shackle = std::abs(glm::length(p - glm::vec2(0.0f, 0.2f)) - 0.36f) - 0.1f;
    shackle = std::max(shackle, -(p.y - 0.15f));
    return std::min(body, shackle);
}

} // namespace

SpriteRegistry::SpriteRegistry() { AddBuiltIns(); }

SpriteRegistry& SpriteRegistry::Default() {
    static SpriteRegistry registry;
    return registry;
}

Sprite& SpriteRegistry::Add(std::string name, int width, int height, std::vector<std::uint8_t> pixels) {
    pixels.resize(static_cast<std::size_t>(std::max(0, width) * std::max(0, height) * 4), 0);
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
        for (int c = 0; c < 4; ++c) pixels.push_back(static_cast<std::uint8_t>(std::clamp(color[c], 0.0f, 1.0f) * 255.0f + 0.5f));
    }
    return Add(std::move(name), size, size, std::move(pixels));
}

Sprite& SpriteRegistry::AddRoundedRect(std::string name, int width, int height, float radius) {
    std::vector<std::uint8_t> pixels;
    glm::vec2 half(width * 0.5f, height * 0.5f);
    radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            glm::vec2 p(x + 0.5f - half.x, half.y - y - 0.5f);
            float alpha = std::clamp(0.5f - RoundedBox(p, half, radius), 0.0f, 1.0f);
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
            glm::vec2 p((x + 0.5f) * pixel - 1.0f, 1.0f - (y + 0.5f) * pixel);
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
    AddShape("Ring", size, [](glm::vec2 p) { return std::abs(glm::length(p) - 0.85f) - 0.12f; });
    AddShape("Star", size, Star);
    AddShape("Heart", size, Heart);
    AddShape("Diamond", size, [](glm::vec2 p) { return Polygon(p, {{0, -0.9f}, {0.7f, 0.2f}, {0.4f, 0.6f}, {-0.4f, 0.6f}, {-0.7f, 0.2f}}); });
    AddShape("Drop", size, Drop);
    AddShape("Coin", size, [](glm::vec2 p) {
        float disc = glm::length(p) - 0.9f;
        float groove = std::abs(glm::length(p) - 0.65f) - 0.05f;
        return std::max(disc, -groove);
    });
    AddShape("Cross", size, [](glm::vec2 p) {
        return std::min(Segment(p, {-0.6f, -0.6f}, {0.6f, 0.6f}), Segment(p, {-0.6f, 0.6f}, {0.6f, -0.6f})) - 0.14f;
    });
    AddShape("Check", size, [](glm::vec2 p) {
        return std::min(Segment(p, {-0.65f, 0.0f}, {-0.2f, -0.5f}), Segment(p, {-0.2f, -0.5f}, {0.7f, 0.55f})) - 0.13f;
    });
    AddShape("Play", size, [](glm::vec2 p) { return Polygon(p, {{-0.5f, -0.7f}, {0.75f, 0.0f}, {-0.5f, 0.7f}}); });
    AddShape("Pause", size, [](glm::vec2 p) {
        return std::min(Box(p - glm::vec2(-0.33f, 0.0f), {0.17f, 0.7f}), Box(p - glm::vec2(0.33f, 0.0f), {0.17f, 0.7f}));
    });
    AddShape("Arrow", size, [](glm::vec2 p) {
        float head = std::min(Segment(p, {-0.65f, 0.0f}, {0.0f, 0.6f}), Segment(p, {-0.65f, 0.0f}, {0.0f, -0.6f}));
        return std::min(head, Segment(p, {-0.6f, 0.0f}, {0.7f, 0.0f})) - 0.12f;
    });
    AddShape("Lock", size, Lock);
    AddShape("Gear", size, Gear);
}

} // namespace Engine

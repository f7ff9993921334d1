#include "Content/IconContent.h"

#include "engine/UI/SpriteRegistry.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>

namespace Content {

namespace {

using Engine::SpriteRegistry;

float Box(glm::vec2 p, glm::vec2 half) { return SpriteRegistry::BoxDistance(p, half); }

float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b) { return SpriteRegistry::SegmentDistance(p, a, b); }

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
    float point = SpriteRegistry::PolygonDistance(p, {{0.0f, -0.85f}, {0.72f, 0.12f}, {0.0f, 0.3f}});
    return std::min(lobe, point);
}

float Diamond(glm::vec2 p) {
    return SpriteRegistry::PolygonDistance(p, {{0, -0.9f}, {0.7f, 0.2f}, {0.4f, 0.6f}, {-0.4f, 0.6f}, {-0.7f, 0.2f}});
}

float Drop(glm::vec2 p) {
    float ball = glm::length(p - glm::vec2(0.0f, -0.25f)) - 0.55f;
    float tip = SpriteRegistry::PolygonDistance(p, {{0.5f, -0.05f}, {0.0f, 0.9f}, {-0.5f, -0.05f}});
    return std::min(ball, tip);
}

// A disc with a thin groove inside its rim.
float Coin(glm::vec2 p) {
    float disc = glm::length(p) - 0.9f;
    float groove = std::abs(glm::length(p) - 0.65f) - 0.05f;
    return std::max(disc, -groove);
}

float Cross(glm::vec2 p) {
    return std::min(Segment(p, {-0.6f, -0.6f}, {0.6f, 0.6f}), Segment(p, {-0.6f, 0.6f}, {0.6f, -0.6f})) - 0.14f;
}

float Check(glm::vec2 p) {
    return std::min(Segment(p, {-0.65f, 0.0f}, {-0.2f, -0.5f}), Segment(p, {-0.2f, -0.5f}, {0.7f, 0.55f})) - 0.13f;
}

float Play(glm::vec2 p) { return SpriteRegistry::PolygonDistance(p, {{-0.5f, -0.7f}, {0.75f, 0.0f}, {-0.5f, 0.7f}}); }

float Pause(glm::vec2 p) {
    return std::min(Box(p - glm::vec2(-0.33f, 0.0f), {0.17f, 0.7f}), Box(p - glm::vec2(0.33f, 0.0f), {0.17f, 0.7f}));
}

// Pointing left: the back button's.
float Arrow(glm::vec2 p) {
    float head = std::min(Segment(p, {-0.65f, 0.0f}, {0.0f, 0.6f}), Segment(p, {-0.65f, 0.0f}, {0.0f, -0.6f}));
    return std::min(head, Segment(p, {-0.6f, 0.0f}, {0.7f, 0.0f})) - 0.12f;
}

float Lock(glm::vec2 p) {
    float body = SpriteRegistry::RoundedBoxDistance(p - glm::vec2(0.0f, -0.3f), {0.6f, 0.45f}, 0.1f);
    float shackle = std::abs(glm::length(p - glm::vec2(0.0f, 0.2f)) - 0.36f) - 0.1f;
    shackle = std::max(shackle, -(p.y - 0.15f));
    return std::min(body, shackle);
}

float Gear(glm::vec2 p) {
    float angle = std::atan2(p.y, p.x);
    float teeth = 0.72f + 0.14f * std::clamp(std::cos(angle * 8.0f) * 3.0f, -1.0f, 1.0f);
    float body = glm::length(p) - teeth;
    float hole = 0.28f - glm::length(p);
    return std::max(body, hole);
}

} // namespace

void IconContent::Install(SpriteRegistry& sprites) {
    struct Icon {
        const char* Name;
        float (*Distance)(glm::vec2);
    };
    static constexpr Icon ICONS[] = {{"Star", Star},   {"Heart", Heart}, {"Diamond", Diamond}, {"Drop", Drop},
                                     {"Coin", Coin},   {"Cross", Cross}, {"Check", Check},     {"Play", Play},
                                     {"Pause", Pause}, {"Arrow", Arrow}, {"Lock", Lock},       {"Gear", Gear}};
    for (const Icon& icon : ICONS) sprites.AddShape(icon.Name, SpriteRegistry::ICON_SIZE, icon.Distance);
}

void IconContent::Install() { Install(SpriteRegistry::Default()); }

} // namespace Content

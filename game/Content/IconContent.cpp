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


// The special spells' own icons, one idea each so that seven buttons read apart at a glance.

// An arc from the start of `angle` (radians either side of straight up) round a circle; beyond
// its ends, the distance to the nearer end.
float Arc(glm::vec2 p, glm::vec2 centre, float radius, float angle) {
    glm::vec2 q = p - centre;
    q.x = std::abs(q.x);
    const glm::vec2 end = radius * glm::vec2(std::sin(angle), std::cos(angle));
    if (q.x * end.y > q.y * end.x) return glm::length(q - end);
    return std::abs(glm::length(q) - radius);
}

float Ellipse(glm::vec2 p, glm::vec2 radii) { return (glm::length(p / radii) - 1.0f) * std::min(radii.x, radii.y); }

// A hop over to the landing marker ahead.
float Teleport(glm::vec2 p) {
    float hop = Arc(p, {-0.05f, -0.15f}, 0.62f, 1.5707963f) - 0.12f;
    hop = std::max(hop, -(p.y + 0.15f));
    float head = SpriteRegistry::PolygonDistance(p, {{0.57f, -0.53f}, {0.85f, -0.13f}, {0.29f, -0.13f}});
    float marker = Ellipse(p - glm::vec2(0.57f, -0.69f), {0.38f, 0.12f});
    float start = glm::length(p - glm::vec2(-0.67f, -0.22f)) - 0.14f;
    return std::min({hop, head, marker, start});
}

// A power switch: what its shot does to an obstacle.
float Deactivation(glm::vec2 p) {
    // The arc runs round the bottom: measured upside down, its gap is at the top.
    float ring = Arc({p.x, -p.y}, {0.0f, 0.08f}, 0.68f, 2.55f) - 0.12f;
    float bar = Segment(p, {0.0f, 0.12f}, {0.0f, 0.82f}) - 0.12f;
    return std::min(ring, bar);
}

// A shield with a groove inside its rim.
float Invulnerability(glm::vec2 p) {
    p.y -= 0.08f;
    float shield = p.y > 0.0f ? std::max(std::abs(p.x) - 0.7f, p.y - 0.74f)
                              : std::max(glm::length(p - glm::vec2(-0.32f, 0.0f)) - 1.02f,
                                         glm::length(p - glm::vec2(0.32f, 0.0f)) - 1.02f);
    float groove = std::abs(shield + 0.2f) - 0.055f;
    return std::max(shield, -groove);
}

// Two chevrons: onward, fast.
float Acceleration(glm::vec2 p) {
    float chevrons = 1e9f;
    for (float x : {-0.55f, 0.0f}) {
        chevrons = std::min(chevrons, std::min(Segment(p, {x - 0.05f, 0.66f}, {x + 0.55f, 0.0f}),
                                               Segment(p, {x + 0.55f, 0.0f}, {x - 0.05f, -0.66f})));
    }
    return chevrons - 0.14f;
}

// Four arrows from the corners in to a small square: what its shot does to an enemy.
float Reduction(glm::vec2 p) {
    float core = SpriteRegistry::RoundedBoxDistance(p, {0.2f, 0.2f}, 0.04f);
    p = glm::abs(p);
    float arrow = std::min({Segment(p, {0.85f, 0.85f}, {0.42f, 0.42f}), Segment(p, {0.42f, 0.42f}, {0.42f, 0.75f}),
                            Segment(p, {0.42f, 0.42f}, {0.75f, 0.42f})}) - 0.085f;
    return std::min(core, arrow);
}

// A snowflake: six arms, each with a pair of twigs.
float FreezeField(glm::vec2 p) {
    const float sector = 1.0471976f;
    float angle = std::fmod(std::atan2(p.y, p.x) + 2.0f * sector * 3.0f, sector);
    if (angle > 0.5f * sector) angle = sector - angle;
    const glm::vec2 q = glm::length(p) * glm::vec2(std::cos(angle), std::sin(angle));
    float arm = Segment(q, {0.0f, 0.0f}, {0.88f, 0.0f});
    float twig = Segment(q, {0.46f, 0.0f}, {0.66f, 0.23f});
    return std::min(arm, twig) - 0.085f;
}

// A dome over the ground with the character safe under it.
float Dome(glm::vec2 p) {
    float dome = Arc(p, {0.0f, -0.45f}, 0.8f, 1.5707963f) - 0.11f;
    dome = std::max(dome, -(p.y + 0.45f));
    float ground = Segment(p, {-0.9f, -0.5f}, {0.9f, -0.5f}) - 0.08f;
    float inside = glm::length(p - glm::vec2(0.0f, -0.18f)) - 0.2f;
    return std::min({dome, ground, inside});
}

} // namespace

void IconContent::Install(SpriteRegistry& sprites) {
    struct Icon {
        const char* Name;
        float (*Distance)(glm::vec2);
    };
    static constexpr Icon ICONS[] = {{"Star", Star},   {"Heart", Heart}, {"Diamond", Diamond}, {"Drop", Drop},
                                     {"Coin", Coin},   {"Cross", Cross}, {"Check", Check},     {"Play", Play},
                                     {"Pause", Pause}, {"Arrow", Arrow}, {"Lock", Lock},       {"Gear", Gear},
                                     {"Teleport", Teleport},         {"Deactivation", Deactivation},
                                     {"Invulnerability", Invulnerability}, {"Acceleration", Acceleration},
                                     {"Reduction", Reduction},       {"FreezeField", FreezeField},
                                     {"Dome", Dome}};
    for (const Icon& icon : ICONS) sprites.AddShape(icon.Name, SpriteRegistry::ICON_SIZE, icon.Distance);
}

void IconContent::Install() { Install(SpriteRegistry::Default()); }

} // namespace Content

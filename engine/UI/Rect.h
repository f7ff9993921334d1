#pragma once
#include <glm/glm.hpp>

#include <algorithm>

namespace Engine {

// An axis-aligned rectangle; x right, y up, (X, Y) is the lower-left corner.
struct Rect {
    float X = 0;
    float Y = 0;
    float Width = 0;
    float Height = 0;

    static Rect FromMinMax(glm::vec2 min, glm::vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    glm::vec2 Min() const { return {X, Y}; }
    glm::vec2 Max() const { return {X + Width, Y + Height}; }
    glm::vec2 Size() const { return {Width, Height}; }
    glm::vec2 Center() const { return {X + Width * 0.5f, Y + Height * 0.5f}; }
    bool Contains(glm::vec2 point) const {
        return point.x >= X && point.x <= X + Width && point.y >= Y && point.y <= Y + Height;
    }
    Rect Intersect(const Rect& other) const {
        glm::vec2 min = glm::max(Min(), other.Min());
        glm::vec2 max = glm::max(min, glm::min(Max(), other.Max()));
        return FromMinMax(min, max);
    }
    bool operator==(const Rect&) const = default;
};

} // namespace Engine

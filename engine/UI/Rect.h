#pragma once
#include <glm/glm.hpp>

#include <algorithm>

namespace Engine {

/// An axis-aligned rectangle; x right, y up, (X, Y) is the lower-left corner.
struct Rect {
    /// Left edge.
    float X = 0;
    /// Bottom edge.
    float Y = 0;
    /// Width.
    float Width = 0;
    /// Height.
    float Height = 0;

    /// The rectangle from its lower-left to its upper-right corner.
    static Rect FromMinMax(glm::vec2 min, glm::vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    /// The lower-left corner.
    glm::vec2 Min() const { return {X, Y}; }
    /// The upper-right corner.
    glm::vec2 Max() const { return {X + Width, Y + Height}; }
    /// Width and height.
    glm::vec2 Size() const { return {Width, Height}; }
    /// The middle.
    glm::vec2 Center() const { return {X + Width * 0.5f, Y + Height * 0.5f}; }
    /// Whether the point is inside or on an edge.
    bool Contains(glm::vec2 point) const {
        return point.x >= X && point.x <= X + Width && point.y >= Y && point.y <= Y + Height;
    }
    /// The overlap of the two; empty (zero size) where they do not meet.
    Rect Intersect(const Rect& other) const {
        glm::vec2 min = glm::max(Min(), other.Min());
        glm::vec2 max = glm::max(min, glm::min(Max(), other.Max()));
        return FromMinMax(min, max);
    }
    bool operator==(const Rect&) const = default;
};

} // namespace Engine

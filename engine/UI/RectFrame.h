#pragma once
#include "engine/UI/Rect.h"

#include <glm/glm.hpp>

#include <array>
#include <cmath>
#include <limits>

namespace Engine {

/// Where a UI element sits: its rectangle in its own space (the pivot at the origin) and the
/// 2D affine map from that space to its root canvas (canvas units, origin lower-left, y up).
struct RectFrame {
    /// From the element's own space to root canvas units.
    glm::mat3 Matrix{1.0f};
    /// The rectangle in the element's own space.
    Rect Local;

    /// A point of the element's own space in canvas units.
    glm::vec2 ToCanvas(glm::vec2 local) const {
        glm::vec3 result = Matrix * glm::vec3(local, 1.0f);
        return {result.x, result.y};
    }

    /// A canvas point in the element's own space. A collapsed element (scale 0 while it animates
    /// open) maps nothing back: the answer lies far outside any rectangle.
    glm::vec2 ToLocal(glm::vec2 canvas) const {
        if (std::abs(glm::determinant(Matrix)) < 1e-12f) return glm::vec2(std::numeric_limits<float>::max());
        glm::vec3 result = glm::inverse(Matrix) * glm::vec3(canvas, 1.0f);
        return {result.x, result.y};
    }

    /// Lower-left, lower-right, upper-right, upper-left, in canvas units.
    std::array<glm::vec2, 4> Corners() const {
        return {ToCanvas(Local.Min()), ToCanvas({Local.Max().x, Local.Min().y}), ToCanvas(Local.Max()),
                ToCanvas({Local.Min().x, Local.Max().y})};
    }

    /// The box around the corners, in canvas units.
    Rect CanvasBounds() const {
        auto corners = Corners();
        glm::vec2 min = corners[0], max = corners[0];
        for (const auto& corner : corners) {
            min = glm::min(min, corner);
            max = glm::max(max, corner);
        }
        return Rect::FromMinMax(min, max);
    }

    /// How much one local unit measures in canvas units (the average over both axes).
    float UniformScale() const { return std::sqrt(std::abs(glm::determinant(glm::mat2(Matrix)))); }
};

} // namespace Engine

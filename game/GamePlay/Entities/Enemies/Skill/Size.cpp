/*
 * Scales one transform from two remembered sizes: the start scale, which sets the growth and the
 * lower limit, and the base scale, which a cycle moves. Changes of size end in Apply, which does
 * nothing before Initialize.
 */
#include "GamePlay/Entities/Enemies/Skill/Size.h"

#include "Services/ValueConstants.h"

#include "engine/Core/Log.h"
#include "engine/Scene/GameObject.h"
#include "engine/Scene/Transform.h"

#include <fmt/format.h>

#include <glm/vector_relational.hpp>

#include <algorithm>

namespace GamePlay::Entities::Enemies::Skill {

void Size::Initialize(Engine::Transform& transform) {
    _transform = &transform;
    _startScale = transform.LocalScale;
    _baseScale = _startScale;
}

void Size::SetSize(const glm::vec3& size) {
    _startScale = glm::max(size, glm::vec3(MIN_SCALE));
    if (_startScale != size) {
        Engine::Log::Warning(fmt::format("'{}' was given a size of {} or less: held at {}", Name(),
                                         std::min({size.x, size.y, size.z}), MIN_SCALE));
    }
    _baseScale = _startScale;
    Apply(_startScale);
}

void Size::IncreaseSize(float percent) {
    Apply(_startScale * (1.0f + percent / Services::ValueConstants::PERCENTAGE));
}

void Size::DecreaseSize(float percent) {
    if (!_transform) return;
    // Taken from the current scale, so calls add up: from base 2, 30 per cent gives 1.4, and again
    // 0.8.
    Apply(_transform->LocalScale - _baseScale * (percent / Services::ValueConstants::PERCENTAGE));
}

void Size::RestoreSize() { Apply(_baseScale); }

void Size::FollowCycle(const glm::vec3& cycleScale) {
    if (!_transform) return;
    const glm::vec3 previous = _baseScale;
    _baseScale = cycleScale;
    // Initialize takes the scale unchecked, so a base of zero is possible and would break the
    // division below.
    if (glm::any(glm::lessThanEqual(previous, glm::vec3(0.0f)))) {
        Apply(cycleScale);
        return;
    }
    // At scale 1 on base 2, a cycle size of 3 gives 1.5, still half.
    Apply(_transform->LocalScale * (cycleScale / previous));
}

void Size::Apply(const glm::vec3& scale) {
    if (!_transform) return;
    // Start 2 gives a floor of 0.2; start 0.005 would give 0.0005, so 0.001 holds instead.
    glm::vec3 floor = glm::max(_startScale * MIN_SHARE, glm::vec3(MIN_SCALE));
    glm::vec3 held = glm::max(scale, floor);
    if (held != scale) {
        Engine::Log::Warning(fmt::format("'{}' was to shrink below {} % of its start scale: held there", Name(),
                                         MIN_SHARE * Services::ValueConstants::PERCENTAGE));
    }
    _transform->LocalScale = held;
}

const char* Size::Name() const { return _transform ? _transform->Owner().Name.c_str() : ""; }

} // namespace GamePlay::Entities::Enemies::Skill

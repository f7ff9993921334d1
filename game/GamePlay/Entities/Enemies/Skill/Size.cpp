#include "GamePlay/Entities/Enemies/Skill/Size.h"

#include "Services/ValueConstants.h"

#include "engine/Scene/Transform.h"

namespace GamePlay::Entities::Enemies::Skill {

void Size::Initialize(Engine::Transform& transform) {
    _transform = &transform;
    _startScale = transform.LocalScale;
}

void Size::SetSize(const glm::vec3& size) {
    _startScale = size;
    Apply(size);
}

void Size::IncreaseSize(float percent) {
    Apply(_startScale * (1.0f + percent / Services::ValueConstants::PERCENTAGE));
}

void Size::DecreaseSize(float percent) {
    if (!_transform) return;
    Apply(_transform->LocalScale - _startScale * (percent / Services::ValueConstants::PERCENTAGE));
}

void Size::RestoreSize() { Apply(_startScale); }

void Size::Apply(const glm::vec3& scale) {
    if (_transform) _transform->LocalScale = scale;
}

} // namespace GamePlay::Entities::Enemies::Skill

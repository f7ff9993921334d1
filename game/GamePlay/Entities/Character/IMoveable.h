#pragma once
#include <glm/gtc/quaternion.hpp>

namespace GamePlay::Entities::Character {

// The character's facing toward its last direction of travel.
class IMoveable {
public:
    virtual ~IMoveable() = default;
    virtual glm::quat Rotation() const = 0;
    virtual void SetRotation(const glm::quat& rotation) = 0;
};

} // namespace GamePlay::Entities::Character

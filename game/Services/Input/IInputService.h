#pragma once
#include <glm/vec2.hpp>

namespace Services::Input {

// The battle character's movement vector: x to the right, y forward, each in -1..1.
class IInputService {
public:
    virtual ~IInputService() = default;
    virtual glm::vec2 Axis() const = 0;
};

} // namespace Services::Input

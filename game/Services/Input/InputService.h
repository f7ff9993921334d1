#pragma once
#include "Services/Input/IInputService.h"

namespace Services::Input {

class InputService : public IInputService {
public:
    static constexpr const char* HORIZONTAL = "Horizontal";
    static constexpr const char* VERTICAL = "Vertical";

protected:
    static glm::vec2 JoystickAxis();
    static glm::vec2 KeyboardAxis();
};

// On a device: the on-screen joystick only.
class MobileInputService : public InputService {
public:
    glm::vec2 Axis() const override;
};

// On the desktop: the joystick, or the keyboard while the joystick is at rest.
class StandaloneInputService : public InputService {
public:
    glm::vec2 Axis() const override;
};

} // namespace Services::Input

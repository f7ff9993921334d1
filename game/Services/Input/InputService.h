#pragma once
#include "Services/Input/IInputService.h"

#include <functional>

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

// On the desktop: the joystick, or the keyboard while the joystick is at rest. The keys stand in
// for the joystick: while `keysOn` says the joystick is off (a cutscene plays, a hit plays out)
// they move nothing. Without `keysOn` they always move.
class StandaloneInputService : public InputService {
public:
    StandaloneInputService() = default;
    explicit StandaloneInputService(std::function<bool()> keysOn) : _keysOn(std::move(keysOn)) {}
    glm::vec2 Axis() const override;

private:
    std::function<bool()> _keysOn;
};

} // namespace Services::Input

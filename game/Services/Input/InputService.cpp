/*
 * Reads the same two named axes from joystick or keyboard, and the desktop service picks between
 * them on each call.
 */
#include "Services/Input/InputService.h"

#include "engine/Input/Input.h"

namespace Services::Input {

glm::vec2 InputService::JoystickAxis() {
    return {Engine::Input::GetJoystickAxis(HORIZONTAL), Engine::Input::GetJoystickAxis(VERTICAL)};
}

glm::vec2 InputService::KeyboardAxis() {
    return {Engine::Input::GetKeyboardAxis(HORIZONTAL), Engine::Input::GetKeyboardAxis(VERTICAL)};
}

glm::vec2 MobileInputService::Axis() const { return JoystickAxis(); }

glm::vec2 StandaloneInputService::Axis() const {
    glm::vec2 joystick = JoystickAxis();
    // Compares squared lengths to spare a root: 1e-10 stands for a tilt of 0.00001, below which
    // the joystick counts as at rest.
    if (joystick.x * joystick.x + joystick.y * joystick.y >= 1e-10f) return joystick;
    if (_keysOn && !_keysOn()) return {0.0f, 0.0f};
    return KeyboardAxis();
}

} // namespace Services::Input

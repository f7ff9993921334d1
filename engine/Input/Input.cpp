/*
 * Holds axis values and key states in two process-wide tables, created on first use. SetAxis and
 * SetKey fill them, and GetAxis decides at each read whether the stored pair or the keys answer. A
 * value stays until it is overwritten or Reset runs, so a writer must report the return to rest
 * itself.
 */
#include "engine/Input/Input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>

namespace Engine {

namespace {

// Backspace must stay the last key: one added after it would index past the array.
constexpr std::size_t KEY_COUNT = static_cast<std::size_t>(Key::Backspace) + 1;

std::map<std::string, float, std::less<>>& Axes() {
    static std::map<std::string, float, std::less<>> axes;
    return axes;
}

std::array<bool, KEY_COUNT>& Keys() {
    static std::array<bool, KEY_COUNT> keys{};
    return keys;
}

float Direction(bool positive, bool negative) { return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f); }

} // namespace

void Input::SetAxis(std::string_view name, float value) {
    // This runs before the clamp, which would let NaN through; infinity becomes 0 here, not 1.
    if (!std::isfinite(value)) value = 0;
    auto it = Axes().find(name);
    if (it == Axes().end()) it = Axes().emplace(std::string(name), 0.0f).first;
    it->second = std::clamp(value, -1.0f, 1.0f);
}

float Input::GetJoystickAxis(std::string_view name) {
    auto it = Axes().find(name);
    return it == Axes().end() ? 0.0f : it->second;
}

float Input::GetAxis(std::string_view name) {
    if (name != HORIZONTAL && name != VERTICAL) return GetJoystickAxis(name);
    // The movement pair falls back as one: a joystick held straight up keeps the keyboard out.
    if (GetJoystickAxis(HORIZONTAL) != 0 || GetJoystickAxis(VERTICAL) != 0) return GetJoystickAxis(name);
    return KeyboardAxis(name);
}

void Input::SetKey(Key key, bool down) { Keys()[static_cast<std::size_t>(key)] = down; }

bool Input::GetKey(Key key) { return Keys()[static_cast<std::size_t>(key)]; }

void Input::Reset() {
    Axes().clear();
    Keys().fill(false);
}

float Input::KeyboardAxis(std::string_view name) {
    // Opposite keys held together cancel: 1 - 1 = 0.
    if (name == HORIZONTAL) return Direction(GetKey(Key::Right), GetKey(Key::Left));
    if (name == VERTICAL) return Direction(GetKey(Key::Up), GetKey(Key::Down));
    return 0;
}

} // namespace Engine

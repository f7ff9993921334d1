#pragma once
#include <string>
#include <string_view>

namespace Engine {

/// Keys the engine listens to: the four directions and the two editing keys of a text field.
/// Which keys of a keyboard stand for them is the host's binding (a game may bind more).
enum class Key { Left, Right, Up, Down, Enter, Backspace };

// Named input axes in -1..1. The on-screen joystick writes "Horizontal" and "Vertical"; while
// both read 0 (the joystick at rest), the direction keys feed the pair instead, so the desktop
// program plays with a keyboard too. The desktop program reports keys with `SetKey`.
// Not thread-safe: read and write it from the frame loop's thread.
class Input {
public:
    /// The movement pair's left-right axis: -1 left, 1 right.
    static constexpr std::string_view HORIZONTAL = "Horizontal";
    /// The movement pair's down-up axis: -1 down, 1 up.
    static constexpr std::string_view VERTICAL = "Vertical";

    /// Sets an axis, clamped to -1..1 (a value that is not finite reads as 0).
    /// @warning The first value set for a new name allocates; names that recur cost nothing.
    static void SetAxis(std::string_view name, float value);
    /// The value last set for the axis (0 for one never set); for the movement pair, the
    /// keyboard's while both are 0.
    static float GetAxis(std::string_view name);
    /// Only what the on-screen joystick (or another writer) set, never the keyboard.
    static float GetJoystickAxis(std::string_view name);
    /// Only the keyboard's value of a movement axis (0 for any other name).
    static float GetKeyboardAxis(std::string_view name) { return KeyboardAxis(name); }

    /// Reports a key going down or up.
    static void SetKey(Key key, bool down);
    /// Whether the key is down.
    static bool GetKey(Key key);

    /// Forgets every axis value and key (tests start from rest).
    static void Reset();

private:
    static float KeyboardAxis(std::string_view name);
};

} // namespace Engine

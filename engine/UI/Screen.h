#pragma once
#include "engine/UI/Rect.h"

namespace Engine {

/// The device screen in pixels, origin at the lower-left corner, y up. The desktop program sets
/// the size when the window changes (the UI renderer does it too, from the size it draws at);
/// tests set it by hand. The safe area (the part not covered by notches and rounded corners)
/// reads as the whole screen until one is set.
/// @warning One screen for the process: a test that sets it should `Reset` it after.
class Screen {
public:
    /// The width before any is set.
    static constexpr int DEFAULT_WIDTH = 1920;
    /// The height before any is set.
    static constexpr int DEFAULT_HEIGHT = 1080;

    /// Width in pixels.
    static int Width() { return _width; }
    /// Height in pixels.
    static int Height() { return _height; }
    /// Sets the size in pixels; below 1 counts as 1 (a minimised window reports 0).
    static void SetSize(int width, int height);

    /// The part of the screen free of notches and rounded corners, in pixels.
    static Rect SafeArea();
    /// Sets the safe area.
    static void SetSafeArea(const Rect& area);
    /// The safe area reads as the whole screen again.
    static void ResetSafeArea() { _hasSafeArea = false; }

    /// Back to the default size and a full-screen safe area.
    static void Reset();

private:
    static inline int _width = DEFAULT_WIDTH;
    static inline int _height = DEFAULT_HEIGHT;
    static inline Rect _safeArea{};
    static inline bool _hasSafeArea = false;
};

} // namespace Engine

#pragma once
#include "engine/UI/Rect.h"

namespace Engine {

// The device screen in pixels, origin at the lower-left corner, y up. The desktop program sets
// the size when the window changes (the UI renderer does it too, from the size it draws at);
// tests set it by hand. The safe area (the part not covered by notches and rounded corners)
// reads as the whole screen until one is set.
class Screen {
public:
    static constexpr int DEFAULT_WIDTH = 1920;
    static constexpr int DEFAULT_HEIGHT = 1080;

    static int Width() { return _width; }
    static int Height() { return _height; }
    static void SetSize(int width, int height);

    static Rect SafeArea();
    static void SetSafeArea(const Rect& area);
    static void ResetSafeArea() { _hasSafeArea = false; }

    // Back to the default size and a full-screen safe area.
    static void Reset();

private:
    static inline int _width = DEFAULT_WIDTH;
    static inline int _height = DEFAULT_HEIGHT;
    static inline Rect _safeArea{};
    static inline bool _hasSafeArea = false;
};

} // namespace Engine

#include "engine/UI/Screen.h"

#include <algorithm>

namespace Engine {

void Screen::SetSize(int width, int height) {
    // A minimised window reports 0; a 1-pixel screen keeps every division defined.
    _width = std::max(1, width);
    _height = std::max(1, height);
}

Rect Screen::SafeArea() {
    if (_hasSafeArea) return _safeArea;
    return {0, 0, static_cast<float>(_width), static_cast<float>(_height)};
}

void Screen::SetSafeArea(const Rect& area) {
    _safeArea = area;
    _hasSafeArea = true;
}

void Screen::Reset() {
    _width = DEFAULT_WIDTH;
    _height = DEFAULT_HEIGHT;
    _hasSafeArea = false;
}

} // namespace Engine

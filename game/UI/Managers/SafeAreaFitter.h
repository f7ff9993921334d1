#pragma once
#include "engine/Scene/Component.h"

namespace UI::Managers {

// Keeps a window's rectangle inside the device's safe area (clear of notches and rounded
// corners) by moving its anchors; windows call it whenever they are shown.
class SafeAreaFitter : public Engine::Component {
public:
    SafeAreaFitter() = default;
    SafeAreaFitter(bool isHorizontalControl, bool isVerticalControl)
        : _isHorizontalControl(isHorizontalControl), _isVerticalControl(isVerticalControl) {}

    void FitToSafeArea();

private:
    bool _isHorizontalControl = true;
    bool _isVerticalControl = false;
};

} // namespace UI::Managers

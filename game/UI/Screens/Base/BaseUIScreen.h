#pragma once
#include "UI/Screens/Base/BaseScreen.h"

namespace UI::Screens {

// A screen with room for event wiring of its own; no screen uses it yet.
class BaseUIScreen : public BaseScreen {
private:
    void RegisterEvents() {}
    void UnregisterEvents() {}
};

} // namespace UI::Screens

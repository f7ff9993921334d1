#pragma once
#include "UI/Screens/Base/BaseSubscreen.h"
#include "UI/Widgets/BaseToggle.h"

#include "engine/Core/Object.h"

namespace UI::Widgets {

// One tab of a tab strip: its toggle and the subscreen it shows; either may be missing.
class ToggleScreenPair {
public:
    ToggleScreenPair() = default;
    ToggleScreenPair(Widgets::BaseToggle* baseToggle, Screens::BaseSubscreen* screen)
        : _baseToggle(baseToggle), _screen(screen) {}

    Widgets::BaseToggle* BaseToggle() const { return _baseToggle.Get(); }
    Screens::BaseSubscreen* Screen() const { return _screen.Get(); }

private:
    Engine::ObjectRef<Widgets::BaseToggle> _baseToggle;
    Engine::ObjectRef<Screens::BaseSubscreen> _screen;
};

} // namespace UI::Widgets

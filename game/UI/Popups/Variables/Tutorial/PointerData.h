#pragma once
#include <string>

namespace UI::Popups::Variables::Tutorial {

// What a message points at: a control named by the popup's pointer targets (see
// TutorialPopup::SetPointerTarget), with the arrow or the hand.
struct PointerData {
    bool IsArrow = false;
    // The control pointed at, by its target name.
    std::string PointerPosition;
};

} // namespace UI::Popups::Variables::Tutorial

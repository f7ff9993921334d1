#pragma once
#include <string>

namespace UI::Popups::Variables::Tutorial {

// One message of a tutorial step.
struct MessageData {
    // Shown in the hint bubble instead of the advisor's; a hint never waits for a tap.
    bool IsHint = false;
    // A tap anywhere passes to the next message.
    bool IsActivateTargetPanel = true;
    // Entry key of "GoogleSheet"; empty: no text (the advisor goes, an empty hint changes nothing).
    std::string Message;
};

} // namespace UI::Popups::Variables::Tutorial

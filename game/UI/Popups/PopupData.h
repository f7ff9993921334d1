#pragma once

namespace UI::Popups {

// Payload a popup may be opened with. The service always opens popups without one: each popup
// is told what to show through its own operations after `GetPopup`.
class PopupData {
public:
    virtual ~PopupData() = default;
};

} // namespace UI::Popups

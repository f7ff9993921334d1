#pragma once
#include "UI/BaseWindow.h"

namespace UI::Screens {

// A tab page inside a screen: shown and hidden by its tab strip, quietly.
class BaseSubscreen : public BaseWindow {
public:
    virtual void Show();
    virtual void Hide();
};

} // namespace UI::Screens

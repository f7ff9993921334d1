#pragma once
#include "UI/Popups/IPopupsManager.h"
#include "UI/Screens/IScreensManager.h"

namespace UI::Managers {

// The UI root as every part of the game sees it.
class IUIManager {
public:
    virtual ~IUIManager() = default;
    virtual Screens::IScreensManager& ScreensManager() = 0;
    virtual Popups::IPopupsManager& PopupsManager() = 0;
};

} // namespace UI::Managers

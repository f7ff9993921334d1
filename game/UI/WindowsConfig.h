#pragma once
#include "UI/Popups/PopupModelData.h"
#include "UI/Screens/ScreenModelData.h"

#include <vector>

namespace UI {

// The window registration both window services read at start-up: one row per screen type and
// one per popup type, in content order.
class WindowsConfig {
public:
    WindowsConfig() = default;
    WindowsConfig(std::vector<Screens::ScreenModelData> screenModels, std::vector<Popups::PopupModelData> popupModels)
        : _screenModels(std::move(screenModels)), _popupModels(std::move(popupModels)) {}

    const std::vector<Screens::ScreenModelData>& ScreenModels() const { return _screenModels; }
    const std::vector<Popups::PopupModelData>& PopupModels() const { return _popupModels; }

private:
    std::vector<Screens::ScreenModelData> _screenModels;
    std::vector<Popups::PopupModelData> _popupModels;
};

} // namespace UI

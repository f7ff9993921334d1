#pragma once
#include "UI/Managers/BaseWindowsManager.h"
#include "UI/Screens/Base/BaseScreen.h"
#include "UI/Screens/IScreensManager.h"
#include "UI/Screens/ScreenModelData.h"

#include "engine/Core/Object.h"

#include <map>
#include <vector>

namespace UI::Screens {

// One active screen at a time. Screens are made from their registration on first showing,
// cached by type, and either kept on the back stack or destroyed when replaced.
class ScreensManager : public Managers::BaseWindowsManager<BaseScreen>, public IScreensManager {
public:
    // Registers the screen rows, first row of a type wins.
    void OnConfigLoaded(std::shared_ptr<const WindowsConfig> windowConfig) override;

    void ShowScreen(ScreenTypes screenType, bool isPrevious) override;
    void ShowPreviousScreen() override;
    void RemoveAllScreens() override;
    BaseScreen* GetScreen(ScreenTypes screenType) override;

    // How many entries the back stack holds (the same screen may stand in it more than once).
    std::size_t PreviousScreensCount() const { return _previousScreens.size(); }

private:
    void AddScreen(ScreenTypes screenType);

    std::map<ScreenTypes, ScreenModelData> _screenModelsParsed;
    std::map<ScreenTypes, Engine::ObjectRef<BaseScreen>> _screens;
    std::vector<Engine::ObjectRef<BaseScreen>> _previousScreens;
};

} // namespace UI::Screens

#pragma once
#include "UI/Managers/BaseWindowsManager.h"
#include "UI/Popups/BasePopup.h"
#include "UI/Popups/IPopupsManager.h"
#include "UI/Popups/PopupModelData.h"

#include "engine/Core/Object.h"

#include <map>
#include <memory>
#include <vector>

namespace UI::Popups {

// Popups stacked over the screens: each `ShowPopup` makes a fresh copy on top, hiding destroys
// it. One shared fader dims what lies beneath while any open popup's row asks for it.
class PopupsManager : public Managers::BaseWindowsManager<BasePopup>, public IPopupsManager {
public:
    // Registers the popup rows, first row of a type wins.
    void OnConfigLoaded(std::shared_ptr<const WindowsConfig> windowConfig) override;

    void ShowPopup(PopupTypes popupType) override;
    void HidePopup(PopupTypes popupType) override;
    BasePopup* GetPopup(PopupTypes popupType) override;
    void HideAllPopups() override;

    // The newest open popup of that type, or null: the one `ShowPopup` has just opened.
    BasePopup* GetNewestPopup(PopupTypes popupType);
    // Open popups, oldest first.
    std::vector<BasePopup*> CurrentPopups();

    void SetPopupFader(Engine::GameObject* popupFader) { _popupFader = popupFader; }

private:
    void AddPopup(BasePopup& popup, std::shared_ptr<Popups::PopupData> data);
    void RemovePopup(BasePopup& popup);
    bool AnyOpenPopupUsesFader();
    void SetFaderActive(bool active);
    // Forgets popups destroyed behind the service's back.
    void Prune();

    Engine::ObjectRef<Engine::GameObject> _popupFader;
    std::map<PopupTypes, PopupModelData> _popupModelsParsed;
    std::vector<Engine::ObjectRef<BasePopup>> _currentPopups;
};

} // namespace UI::Popups

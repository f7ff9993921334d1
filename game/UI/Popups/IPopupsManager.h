#pragma once
#include "UI/Popups/PopupTypes.h"

#include "engine/Core/Event.h"

namespace UI::Popups {

class BasePopup;

// Popups stacked over the active screen; every `ShowPopup` opens a fresh one on top.
class IPopupsManager {
public:
    virtual ~IPopupsManager() = default;
    Engine::Event<PopupTypes> OnPopupShowed;
    Engine::Event<PopupTypes> OnPopupHidden;

    virtual void ShowPopup(PopupTypes popupType) = 0;
    virtual void HidePopup(PopupTypes popupType) = 0;
    // The oldest open popup of that type, or null.
    virtual BasePopup* GetPopup(PopupTypes popupType) = 0;
    virtual void HideAllPopups() = 0;
};

} // namespace UI::Popups

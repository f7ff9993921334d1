#pragma once
#include "Content/UIContent.h"
#include "UI/Managers/IUIManager.h"
#include "UI/Popups/BasePopup.h"
#include "UI/Popups/IPopupsManager.h"
#include "UI/Popups/PopupModelData.h"
#include "UI/Popups/Variables/LoadingPopup.h"
#include "UI/Screens/IScreensManager.h"

#include "engine/Core/Time.h"
#include "engine/Scene/GameObject.h"
#include "engine/Core/Object.h"
#include "engine/Scene/Template.h"
#include "engine/UI/Image.h"
#include "engine/UI/UITesting.h"

#include <vector>

namespace ServiceTests {

// Remembers every screen asked for, with the frame it was asked in.
class RecordingScreens : public UI::Screens::IScreensManager {
public:
    struct Request {
        UI::Screens::ScreenTypes Type;
        bool IsPrevious;
        long Frame;
    };

    void ShowScreen(UI::Screens::ScreenTypes screenType, bool isPrevious) override {
        Requests.push_back({screenType, isPrevious, Engine::Time::FrameCount()});
    }
    void ShowPreviousScreen() override {}
    void RemoveAllScreens() override {}
    UI::Screens::BaseScreen* GetScreen(UI::Screens::ScreenTypes) override { return nullptr; }

    std::vector<Request> Requests;
};

// Remembers what is asked of the popups. Opening a Loading popup makes the game's own one from
// its template, on a persistent object as the UI root would hold it, so it survives scene
// switches; hiding only records the request. `Open` puts any popup up as the open one of a type.
class RecordingPopups : public UI::Popups::IPopupsManager {
public:
    explicit RecordingPopups(UI::Managers::IUIManager& uiManager) : _uiManager(uiManager) {}

    void ShowPopup(UI::Popups::PopupTypes popupType) override {
        Shown.push_back(popupType);
        if (popupType != UI::Popups::PopupTypes::Loading) return;
        Engine::GameObject& object =
            Engine::Instantiate(Content::UIContent::LoadingPopupTemplate(Content::UIContent::UIStyle{}));
        Engine::GameObject::DontDestroyOnLoad(object);
        Open(*object.GetComponent<UI::Popups::Variables::LoadingPopup>(), popupType);
    }
    void HidePopup(UI::Popups::PopupTypes popupType) override { Hidden.push_back(popupType); }
    UI::Popups::BasePopup* GetPopup(UI::Popups::PopupTypes popupType) override {
        ++Queries;
        return popupType == _openType ? _open.Get() : nullptr;
    }
    void HideAllPopups() override { ++HideAllCalls; }

    void Open(UI::Popups::BasePopup& popup, UI::Popups::PopupTypes popupType) {
        popup.UIManager = &_uiManager;
        popup.SetPopupData(UI::Popups::PopupModelData(popupType, {}, false));
        _open = &popup;
        _openType = popupType;
    }

    UI::Popups::Variables::LoadingPopup* Loading() {
        return dynamic_cast<UI::Popups::Variables::LoadingPopup*>(_open.Get());
    }
    // The Loading popup's bar as drawn.
    Engine::Image& LoadingFill() {
        Engine::GameObject* fill = Engine::UITesting::FindByPath(Loading()->Owner(), "SafeArea/ProgressBar/Fill");
        return *fill->GetComponent<Engine::Image>();
    }
    float LoadingBar() { return LoadingFill().FillAmount; }

    std::vector<UI::Popups::PopupTypes> Shown;
    std::vector<UI::Popups::PopupTypes> Hidden;
    int Queries = 0;
    int HideAllCalls = 0;

private:
    UI::Managers::IUIManager& _uiManager;
    Engine::ObjectRef<UI::Popups::BasePopup> _open;
    UI::Popups::PopupTypes _openType = UI::Popups::PopupTypes::Restart;
};

class RecordingUIManager : public UI::Managers::IUIManager {
public:
    UI::Screens::IScreensManager& ScreensManager() override { return Screens; }
    UI::Popups::IPopupsManager& PopupsManager() override { return Popups; }

    RecordingScreens Screens;
    RecordingPopups Popups{*this};
};

} // namespace ServiceTests

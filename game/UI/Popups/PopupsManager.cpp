/*
 * Keeps the registered rows by popup type and the open popups in a list ordered from oldest to
 * newest. Opening copies a row's template, hands the copy its row, appends it to the list and
 * shows it; closing takes the entry off the list before the object itself is removed. The shared
 * fader follows the rows of the popups in that list. Entries can go dead when a popup is destroyed
 * elsewhere, so the list is pruned before it is searched.
 */
#include "UI/Popups/PopupsManager.h"

#include "engine/Container/Container.h"
#include "engine/Core/Log.h"
#include "engine/Scene/GameObject.h"

#include <algorithm>

namespace UI::Popups {

void PopupsManager::OnConfigLoaded(std::shared_ptr<const WindowsConfig> windowConfig) {
    BaseWindowsManager::OnConfigLoaded(std::move(windowConfig));
    if (!WindowConfig) return;
    // The parameter has been moved from by now, so the rows are read from the member. A later
    // config can add types but does not replace those already registered.
    for (const PopupModelData& row : WindowConfig->PopupModels()) {
        if (_popupModelsParsed.contains(row.PopupType())) {
            Engine::Log::Error("There is already setup up " + PopupTypeName(row.PopupType()) + " cant fill it twice!");
            continue;
        }
        _popupModelsParsed.emplace(row.PopupType(), row);
    }
}

void PopupsManager::ShowPopup(PopupTypes popupType) {
    auto row = _popupModelsParsed.find(popupType);
    if (row == _popupModelsParsed.end()) {
        Engine::Log::Error("Not filled page by type: " + PopupTypeName(popupType));
        return;
    }
    if (!DiContainer) {
        Engine::Log::Error("Popups are not initialized; cannot open " + PopupTypeName(popupType));
        return;
    }

    Engine::GameObject& copy = DiContainer->Instantiate(row->second.Template(), Container());
    auto* popup = copy.GetComponent<BasePopup>();
    if (!popup) {
        Engine::Log::Error("There is no BasePopup attached to : " + copy.Name + " of type " + PopupTypeName(popupType));
        return;
    }

    // The row must be set before AddPopup, whose fader check reads it from each open popup, this
    // new one included.
    popup->SetPopupData(row->second);
    AddPopup(*popup, nullptr);
    OnPopupShowed.Invoke(popupType);
}

void PopupsManager::AddPopup(BasePopup& popup, std::shared_ptr<Popups::PopupData> data) {
    Prune();
    _currentPopups.emplace_back(&popup);
    // Only ever switches the fader on here; it goes off when the last fader popup leaves.
    if (AnyOpenPopupUsesFader()) SetFaderActive(true);
    popup.SetData(std::move(data));
    popup.Show();
}

// With two popups of the same type open, the older one goes, because GetPopup searches from the
// oldest. Listeners are told after the removal.
void PopupsManager::HidePopup(PopupTypes popupType) {
    BasePopup* popup = GetPopup(popupType);
    if (!popup) {
        Engine::Log::Error("There is no popup by type: " + PopupTypeName(popupType) + " active now!");
        return;
    }
    RemovePopup(*popup);
    OnPopupHidden.Invoke(popupType);
}

// The rows left in the list decide about the fader. Say a popup with the fader is open under one
// without it: removing the upper keeps the fader and shows the lower again, while removing the
// lower turns the fader off and the upper is not shown again.
void PopupsManager::RemovePopup(BasePopup& popup) {
    Prune();
    auto found = std::find_if(_currentPopups.begin(), _currentPopups.end(),
                              [&popup](const Engine::ObjectRef<BasePopup>& open) { return open.Get() == &popup; });
    if (found != _currentPopups.end()) {
        _currentPopups.erase(found);
        if (!_currentPopups.empty() && AnyOpenPopupUsesFader()) {
            // The top popup plays its opening again over the fader.
            _currentPopups.back()->Show();
        } else {
            SetFaderActive(false);
        }
    }
    // Also reached by a popup that was not in the list; the fader is then left as it was.
    RemoveScreen(popup);
}

BasePopup* PopupsManager::GetPopup(PopupTypes popupType) {
    Prune();
    for (const auto& open : _currentPopups) {
        if (open->PopupData().PopupType() == popupType) return open.Get();
    }
    return nullptr;
}

BasePopup* PopupsManager::GetNewestPopup(PopupTypes popupType) {
    Prune();
    for (auto it = _currentPopups.rbegin(); it != _currentPopups.rend(); ++it) {
        if ((*it)->PopupData().PopupType() == popupType) return it->Get();
    }
    return nullptr;
}

std::vector<BasePopup*> PopupsManager::CurrentPopups() {
    Prune();
    std::vector<BasePopup*> popups;
    for (const auto& open : _currentPopups) popups.push_back(open.Get());
    return popups;
}

// Each pass erases the front entry, which is what ends the loop. The last one to go leaves the
// fader off.
void PopupsManager::HideAllPopups() {
    Prune();
    while (!_currentPopups.empty()) RemovePopup(*_currentPopups.front());
}

// Dereferences the entries unchecked, so the caller has to prune first.
bool PopupsManager::AnyOpenPopupUsesFader() {
    return std::any_of(_currentPopups.begin(), _currentPopups.end(),
                       [](const Engine::ObjectRef<BasePopup>& open) { return open->PopupData().UseTotalFader(); });
}

void PopupsManager::SetFaderActive(bool active) {
    if (Engine::GameObject* fader = _popupFader.Get()) fader->SetActive(active);
}

// The survivors keep their order, on which the searches from either end and the choice of the top
// popup depend.
void PopupsManager::Prune() {
    std::erase_if(_currentPopups, [](const Engine::ObjectRef<BasePopup>& open) { return !open; });
}

} // namespace UI::Popups

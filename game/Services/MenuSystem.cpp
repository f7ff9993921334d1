/*
 * Ends the loading display once the menu scene starts: a routine fills the popup's progress, waits
 * briefly and then triggers its close. Inject must come before Start, because the routine goes
 * straight to the UI manager.
 */
#include "Services/MenuSystem.h"

#include "UI/Managers/IUIManager.h"
#include "UI/Popups/Variables/LoadingPopup.h"

#include "engine/Container/Container.h"

namespace Services {

void MenuSystem::Construct(UI::Managers::IUIManager& uiManager) { _uiManager = &uiManager; }

void MenuSystem::Inject(Engine::Container& container) { Construct(container.Resolve<UI::Managers::IUIManager>()); }

void MenuSystem::Start() { _routine = StartRoutine(CloseLoading()); }

void MenuSystem::OnDestroy() { StopRoutine(_routine); }

Engine::Routine MenuSystem::CloseLoading() {
    auto* popup = _uiManager->PopupsManager().GetPopup(UI::Popups::PopupTypes::Loading);
    _loadingPopup = dynamic_cast<UI::Popups::Variables::LoadingPopup*>(popup);
    if (!_loadingPopup) co_return;
    _loadingPopup->UpdateProgress(FINAL_PROGRESS);
    co_await Engine::WaitForSeconds{INTRO_SCREEN_DELAY};
    // The popup may be destroyed during the wait, so the reference is asked again instead of
    // trusting the pointer from before it.
    if (auto* loading = _loadingPopup.Get()) loading->CloseTrigger();
}

} // namespace Services

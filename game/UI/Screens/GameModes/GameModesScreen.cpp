/*
 * Joins the two subscreens and the tab strip into one screen. SetParts must come before
 * Initialize, which prepares the subscreens and subscribes to campaign taps; those are raised
 * again through this screen's own event. Either subscreen may be absent, and its steps are then
 * skipped.
 */
#include "UI/Screens/GameModes/GameModesScreen.h"

#include "UI/Screens/GameModes/CampaignSubscreen.h"
#include "UI/Screens/GameModes/EndlessSubscreen.h"

#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Toggle.h"

namespace UI::Screens::GameModes {

void GameModesScreen::SetParts(Engine::CanvasGroup* mainCanvasGroup, CampaignSubscreen* campaignSubscreen,
                               EndlessSubscreen* endlessSubscreen, std::vector<Widgets::ToggleScreenPair> tabs) {
    _mainCanvasGroup = mainCanvasGroup;
    _campaignSubscreen = campaignSubscreen;
    _endlessSubscreen = endlessSubscreen;
    _togglesHelper.SetToggleScreenPairs(std::move(tabs));
}

void GameModesScreen::Initialize() {
    BaseScreen::Initialize();
    if (EndlessSubscreen* endless = _endlessSubscreen.Get()) endless->Initialize();
    CampaignSubscreen* campaign = _campaignSubscreen.Get();
    if (campaign) campaign->Initialize();
    // The strip comes after both subscreens, so they are ready before it can switch to one.
    _togglesHelper.Initialize([this] { ButtonClickedSound(); });
    if (campaign) _levelClicked = campaign->OnLevelClicked.Subscribe([this](int level) { LevelClicked(level); });
}

void GameModesScreen::Show() {
    BaseScreen::Show();
    for (const Widgets::ToggleScreenPair& tab : _togglesHelper.ToggleScreenPairs()) {
        Widgets::BaseToggle* toggle = tab.BaseToggle();
        Engine::Toggle* control = toggle ? toggle->Toggle() : nullptr;
        // A tab missing its toggle, control or screen is skipped. Going through the subscreen's
        // Show lets the endless tab refresh its cards whenever this screen returns.
        if (control && control->IsOn() && tab.Screen()) tab.Screen()->Show();
    }
}

void GameModesScreen::TutorialState(bool isActive, int levelIndex) {
    if (Engine::CanvasGroup* group = _mainCanvasGroup.Get()) group->Interactable = !isActive;
    // The campaign takes the same two values in the opposite order.
    if (CampaignSubscreen* campaign = _campaignSubscreen.Get()) campaign->TutorialState(levelIndex, isActive);
}

void GameModesScreen::OnDestroy() {
    if (CampaignSubscreen* campaign = _campaignSubscreen.Get()) campaign->OnLevelClicked.Unsubscribe(_levelClicked);
}

} // namespace UI::Screens::GameModes

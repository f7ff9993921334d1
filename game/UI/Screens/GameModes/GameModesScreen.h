#pragma once
#include "UI/Screens/Base/BaseScreen.h"
#include "UI/Widgets/TogglesHelper.h"

#include "engine/Core/Event.h"
#include "engine/Core/Object.h"

#include <vector>

namespace Engine {
class CanvasGroup;
}

namespace UI::Screens::GameModes {

class CampaignSubscreen;
class EndlessSubscreen;

// Where a run starts: a tab strip over the campaign map and the endless difficulties. The
// campaign tab's level taps are passed on to whoever listens (the menu tutorial).
class GameModesScreen : public BaseScreen {
public:
    /// Raised with the number of a tapped level, passed on from the campaign tab.
    Engine::Event<int> OnLevelClicked;

    /// Builds the tabs once: the endless cards, the campaign map, then the strip (first tab lit,
    /// a click sound on every change), and listens to the campaign tab's taps.
    void Initialize() override;
    /// Shows the screen and the subscreen of every tab that is on.
    void Show() override;
    /// While `isActive` the whole screen is locked except the level node at `levelIndex`
    /// (0-based), and the map does not scroll.
    void TutorialState(bool isActive, int levelIndex);

    /// The whole screen's group, the two tabs and the strip's rows in tab order.
    void SetParts(Engine::CanvasGroup* mainCanvasGroup, CampaignSubscreen* campaignSubscreen,
                  EndlessSubscreen* endlessSubscreen, std::vector<Widgets::ToggleScreenPair> tabs);
    CampaignSubscreen* Campaign() const { return _campaignSubscreen.Get(); }
    EndlessSubscreen* Endless() const { return _endlessSubscreen.Get(); }
    const Widgets::TogglesHelper& Tabs() const { return _togglesHelper; }

protected:
    void OnDestroy() override;

private:
    void LevelClicked(int level) { OnLevelClicked.Invoke(level); }

    Engine::ObjectRef<Engine::CanvasGroup> _mainCanvasGroup;
    Engine::ObjectRef<EndlessSubscreen> _endlessSubscreen;
    Engine::ObjectRef<CampaignSubscreen> _campaignSubscreen;
    Widgets::TogglesHelper _togglesHelper;
    Engine::EventHandle _levelClicked;
};

} // namespace UI::Screens::GameModes

/*
 * Switches the battle HUD between its level side and its endless side: each entry point hides the
 * other side, shows its own and passes on the run's starting values.
 */
#include "UI/Screens/Battle/ProgressPanel.h"

namespace UI::Screens::Battle {

void ProgressPanel::InitializeLevel(const std::vector<float>& starThresholds, int starCount, int level) {
    SetActive(_endlessMode, false);
    SetActive(_levelMode, true);
    _levelProgress.Initialize(starThresholds, starCount, level);
}

void ProgressPanel::InitializeEndless(int recordScore) {
    SetActive(_levelMode, false);
    SetActive(_endlessMode, true);
    _endlessProgress.SetRecord(recordScore);
}

void ProgressPanel::SetActive(const Engine::ObjectRef<Engine::GameObject>& object, bool active) {
    // A side never set or already destroyed is skipped.
    if (Engine::GameObject* live = object.Get()) live->SetActive(active);
}

} // namespace UI::Screens::Battle

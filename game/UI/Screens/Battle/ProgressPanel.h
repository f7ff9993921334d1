#pragma once
#include "UI/Screens/Battle/EndlessProgress.h"
#include "UI/Screens/Battle/LevelProgress.h"

#include "engine/Scene/Component.h"
#include "engine/Scene/GameObject.h"
#include "engine/Core/Object.h"

#include <vector>

namespace UI::Screens::Battle {

// The run's progress on the HUD: a campaign or first-run level (title, way to the end, stars
// bar) or an endless run (score and record); exactly one of the two shows.
class ProgressPanel : public Engine::Component {
public:
    /// Shows the level side only and sets it up (see `LevelProgress::Initialize`).
    void InitializeLevel(const std::vector<float>& starThresholds, int starCount, int level);
    /// Shows the endless side only, with the record.
    void InitializeEndless(int recordScore);

    Battle::LevelProgress& LevelProgress() { return _levelProgress; }
    Battle::EndlessProgress& EndlessProgress() { return _endlessProgress; }

    /// Template pieces: the objects of the two sides.
    void SetModeObjects(Engine::GameObject* levelMode, Engine::GameObject* endlessMode) {
        _levelMode = levelMode;
        _endlessMode = endlessMode;
    }
    Engine::GameObject* LevelMode() const { return _levelMode.Get(); }
    Engine::GameObject* EndlessMode() const { return _endlessMode.Get(); }

private:
    static void SetActive(const Engine::ObjectRef<Engine::GameObject>& object, bool active);

    Engine::ObjectRef<Engine::GameObject> _levelMode;
    Engine::ObjectRef<Engine::GameObject> _endlessMode;
    Battle::LevelProgress _levelProgress;
    Battle::EndlessProgress _endlessProgress;
};

} // namespace UI::Screens::Battle

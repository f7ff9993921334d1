#pragma once
#include "Services/Localization/LocalizationTableConstants.h"

#include "engine/Localization/LocalizedText.h"
#include "engine/Core/Object.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Slider.h"

#include <string>
#include <vector>

namespace UI::Screens::Battle {

// The campaign and first-run side of the progress panel: the level title, the way to the end
// room, and the stars bar that drains as the run's time grows, with one star per time limit.
class LevelProgress {
public:
    static constexpr const char* TABLE = Services::Localization::LocalizationTableConstants::SMART_STRINGS_TABLE;
    static constexpr const char* LEVEL_ENTRY = "Level";
    static constexpr const char* LEVEL_VARIABLE = "level";

    /// Sets the level up: its title, its star times (the longest is the bar's full length) with
    /// one star image placed per time, and the `starCount` stars already earned hidden (all of
    /// them: the whole bar). A level without star times shows no stars bar.
    void Initialize(const std::vector<float>& starThresholds, int starCount, int level);
    /// Share of the way to the end room, 0 to 1.
    void UpdateLevelProgress(float progress);
    /// The run has lasted `time` seconds: the bar drains toward 0 at the longest time, and each
    /// star whose time is past shows missed.
    void UpdateStarsSlider(float time);

    /// The longest star time, in seconds.
    float TotalTime() const { return _totalTime; }

    /// Template pieces.
    Engine::ObjectRef<Engine::LocalizedText> LevelLocalizeText;
    Engine::ObjectRef<Engine::Slider> StarsSliderBar;
    Engine::ObjectRef<Engine::Slider> LevelProgressSliderBar;
    std::vector<Engine::ObjectRef<Engine::Image>> StarImages;
    std::string ActiveStarSprite;
    std::string InactiveStarSprite;
    Engine::ObjectRef<Engine::RectTransform> StarsContainer;

private:
    void UpdateStars(float time);

    std::vector<float> _starThresholds;
    float _totalTime = 0;
};

} // namespace UI::Screens::Battle

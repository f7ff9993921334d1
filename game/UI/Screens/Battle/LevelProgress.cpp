#include "UI/Screens/Battle/LevelProgress.h"

#include "engine/Core/Log.h"
#include "engine/Localization/LocalizedString.h"
#include "engine/Scene/GameObject.h"

#include <algorithm>

namespace UI::Screens::Battle {

void LevelProgress::Initialize(const std::vector<float>& starThresholds, int starCount, int level) {
    _starThresholds = starThresholds;
    // Content gives every level at least one star time; without one there is no star to race
    // for, and the stars bar stays hidden rather than stopping the battle.
    const bool hasStars = !_starThresholds.empty();
    if (!hasStars) Engine::Log::Error("A level without star times: its stars bar is hidden");
    _totalTime = hasStars ? *std::max_element(_starThresholds.begin(), _starThresholds.end()) : 0.0f;

    if (Engine::LocalizedText* title = LevelLocalizeText.Get()) {
        Engine::LocalizedString text(TABLE, LEVEL_ENTRY);
        text.Variables.SetInt(LEVEL_VARIABLE, level);
        title->SetString(std::move(text));
    }

    const int starImages = static_cast<int>(StarImages.size());
    if (Engine::Slider* stars = StarsSliderBar.Get()) stars->Owner().SetActive(hasStars && starCount < starImages);
    for (int i = 0; i < starImages; ++i) {
        if (Engine::Image* star = StarImages[i].Get()) star->Owner().SetActive(i >= starCount);
    }

    // The stars sit back from the bar's full end, where the bar's end passes them at their time.
    float width = StarsContainer ? StarsContainer->Size().x : 0.0f;
    for (std::size_t i = 0; i < StarImages.size() && i < _starThresholds.size(); ++i) {
        Engine::Image* star = StarImages[i].Get();
        if (!star) continue;
        auto* rect = star->Owner().GetComponent<Engine::RectTransform>();
        if (rect) rect->AnchoredPosition.x = _totalTime > 0 ? width * (-_starThresholds[i] / _totalTime) : 0.0f;
    }

    UpdateStars(0.0f);
    if (Engine::Slider* stars = StarsSliderBar.Get()) stars->SetValue(1.0f);
    UpdateLevelProgress(0.0f);
}

void LevelProgress::UpdateLevelProgress(float progress) {
    if (Engine::Slider* bar = LevelProgressSliderBar.Get()) bar->SetValue(progress);
}

void LevelProgress::UpdateStarsSlider(float time) {
    float ratio = _totalTime > 0 ? time / _totalTime : 1.0f;
    if (Engine::Slider* stars = StarsSliderBar.Get()) stars->SetValue(1.0f - std::clamp(ratio, 0.0f, 1.0f));
    UpdateStars(time);
}

void LevelProgress::UpdateStars(float time) {
    for (std::size_t i = 0; i < StarImages.size() && i < _starThresholds.size(); ++i) {
        Engine::Image* star = StarImages[i].Get();
        if (!star) continue;
        star->SpriteName = time < _starThresholds[i] ? ActiveStarSprite : InactiveStarSprite;
    }
}

} // namespace UI::Screens::Battle

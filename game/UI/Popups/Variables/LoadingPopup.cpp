#include "UI/Popups/Variables/LoadingPopup.h"

#include "engine/Tween/Tweens.h"
#include "engine/UI/Image.h"

namespace UI::Popups::Variables {

void LoadingPopup::Init() { UpdateProgress(0); }

void LoadingPopup::UpdateProgress(float progress) {
    Engine::Image* image = _progressImage.Get();
    if (!image) return;
    Engine::Tweens::Kill(image);
    Engine::Tweens::FillAmount([image] { return image->FillAmount; },
                               [image](float value) { image->FillAmount = value; }, progress, PROGRESS_TWEEN_SECONDS)
        .SetEase(Engine::Ease::InOutQuad)
        .SetTarget(image);
}

} // namespace UI::Popups::Variables

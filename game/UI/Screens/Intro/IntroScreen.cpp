#include "UI/Screens/Intro/IntroScreen.h"

#include "UI/Managers/SafeAreaFitter.h"

#include "engine/Tween/Tweens.h"
#include "engine/UI/Image.h"

namespace UI::Screens::Intro {

void IntroScreen::Init() {
    if (Managers::SafeAreaFitter* fitter = _safeAreaFitter.Get()) fitter->FitToSafeArea();
    UpdateProgress(0);
}

void IntroScreen::UpdateProgress(float progress) {
    OnProgressRequested.Invoke(progress);
    Engine::Image* image = _image.Get();
    if (!image) return;
    // Stopped where it stands, so a value sent every frame keeps the bar chasing it smoothly.
    Engine::Tweens::Kill(image);
    Engine::Tweens::FillAmount([image] { return image->FillAmount; },
                               [image](float value) { image->FillAmount = value; }, progress, PROGRESS_TWEEN_SECONDS)
        .SetEase(Engine::Ease::InOutQuad)
        .SetTarget(image);
}

} // namespace UI::Screens::Intro

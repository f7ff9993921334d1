/*
 * Fits the screen to the safe area, starts the bar at 0, and passes each progress value to
 * listeners before the fill image begins to chase it.
 */
#include "UI/Screens/Intro/IntroScreen.h"

#include "UI/Managers/SafeAreaFitter.h"

#include "engine/UI/Image.h"
#include "UI/Widgets/ProgressFill.h"

namespace UI::Screens::Intro {

void IntroScreen::Init() {
    if (Managers::SafeAreaFitter* fitter = _safeAreaFitter.Get()) fitter->FitToSafeArea();
    UpdateProgress(0);
}

void IntroScreen::UpdateProgress(float progress) {
    OnProgressRequested.Invoke(progress);
    if (Engine::Image* image = _image.Get()) UI::Widgets::ProgressFill::Chase(*image, progress);
}

} // namespace UI::Screens::Intro

/*
 * Moves the loading bar by passing each progress value to ProgressFill::Chase, and does nothing
 * without an image.
 */
#include "UI/Popups/Variables/LoadingPopup.h"

#include "engine/UI/Image.h"
#include "UI/Widgets/ProgressFill.h"

namespace UI::Popups::Variables {

void LoadingPopup::Init() { UpdateProgress(0); }

void LoadingPopup::UpdateProgress(float progress) {
    if (Engine::Image* image = _progressImage.Get()) UI::Widgets::ProgressFill::Chase(*image, progress);
}

} // namespace UI::Popups::Variables

/*
 * Eases an image's fill towards a new value; the image also serves as the tween's target, which
 * lets the next call find and kill the tween still running on it.
 */
#include "UI/Widgets/ProgressFill.h"

#include "engine/Tween/Tweens.h"
#include "engine/UI/Image.h"

namespace UI::Widgets {

void ProgressFill::Chase(Engine::Image& image, float progress) {
    Engine::Image* target = &image;
    Engine::Tweens::Kill(target);
    Engine::Tweens::FillAmount([target] { return target->FillAmount; },
                               [target](float value) { target->FillAmount = value; }, progress, TWEEN_SECONDS)
        .SetEase(Engine::Ease::InOutQuad)
        .SetTarget(target);
}

} // namespace UI::Widgets

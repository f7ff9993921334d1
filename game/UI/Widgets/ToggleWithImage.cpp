/*
 * Adds a second image to the base toggle's picture change, switching either its colour or its
 * sprite; without that image only the base change happens.
 */
#include "UI/Widgets/ToggleWithImage.h"

#include "engine/UI/Image.h"

namespace UI::Widgets {

void ToggleWithImage::UpdateVisualState(bool value) {
    BaseToggle::UpdateVisualState(value);
    Engine::Image* image = _childrenImage.Get();
    if (!image) return;
    if (_isColor) {
        image->Color = value ? _activeImageColor : _inactiveImageColor;
    } else {
        image->SpriteName = value ? _activeImageSprite : _inactiveImageSprite;
    }
}

} // namespace UI::Widgets

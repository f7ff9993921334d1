#include "UI/Widgets/BaseToggle.h"

#include "engine/UI/Image.h"
#include "engine/UI/Toggle.h"

namespace UI::Widgets {

void BaseToggle::Awake() {
    // Every change of the control, by a click or from code, also updates the pictures.
    if (Engine::Toggle* toggle = _toggle.Get()) {
        _valueChangedHandle = toggle->OnValueChanged.Subscribe([this](bool value) { OnValueChanged(value); });
    }
}

void BaseToggle::OnDestroy() {
    if (Engine::Toggle* toggle = _toggle.Get()) toggle->OnValueChanged.Unsubscribe(_valueChangedHandle);
}

void BaseToggle::OnValueChanged(bool value) {
    UpdateVisualState(value);
    if (Engine::Toggle* toggle = _toggle.Get()) toggle->SetIsOn(value);
}

void BaseToggle::UpdateVisualState(bool value) {
    if (Engine::Image* image = _image.Get()) image->SpriteName = value ? _activeSprite : _inactiveSprite;
}

} // namespace UI::Widgets

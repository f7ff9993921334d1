#pragma once
#include "engine/Localization/LocalizedText.h"
#include "engine/Scene/Component.h"
#include "engine/Core/Object.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"
#include "engine/UI/Toggle.h"

#include <string>

namespace UI::Widgets {

// A two-state toggle that shows its own picture for on and off.
class BaseToggle : public Engine::Component {
public:
    // Sets the toggle from code: the picture first, then the control's state (whose own
    // value-changed listeners hear it when the state actually changes).
    void OnValueChanged(bool value);
    // Shows the picture of `value`, which may differ from the control's state.
    virtual void UpdateVisualState(bool value);

    Engine::Toggle* Toggle() const { return _toggle.Get(); }
    Engine::Text* Text() const { return _text.Get(); }
    Engine::LocalizedText* LocalizedText() const { return _localizedText.Get(); }

    void SetToggle(Engine::Toggle* toggle) { _toggle = toggle; }
    void SetImage(Engine::Image* image, std::string activeSprite, std::string inactiveSprite) {
        _image = image;
        _activeSprite = std::move(activeSprite);
        _inactiveSprite = std::move(inactiveSprite);
    }
    void SetText(Engine::Text* text) { _text = text; }
    void SetLocalizedText(Engine::LocalizedText* localizedText) { _localizedText = localizedText; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::ObjectRef<Engine::Toggle> _toggle;
    Engine::ObjectRef<Engine::Image> _image;
    std::string _activeSprite;
    std::string _inactiveSprite;
    Engine::ObjectRef<Engine::Text> _text;
    Engine::ObjectRef<Engine::LocalizedText> _localizedText;
    Engine::EventHandle _valueChangedHandle;
};

} // namespace UI::Widgets

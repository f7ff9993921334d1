#pragma once
#include "UI/BaseWindow.h"
#include "UI/Screens/ScreenModelData.h"

#include "engine/Core/Object.h"
#include "engine/UI/Button.h"

namespace UI::Screens {

// A full screen of the screen service. `Initialize` runs once per created copy, `Show` on every
// showing; a screen replaced by another is hidden (stack-enabled) or destroyed.
class BaseScreen : public BaseWindow {
public:
    virtual void Initialize();
    virtual void Show();
    virtual void Hide();

    // The registration it was created from, set by the screen service.
    const ScreenModelData& ScreenData() const { return _screenData; }
    void SetScreenData(ScreenModelData screenData) { _screenData = std::move(screenData); }

    void SetBackButton(Engine::Button* backButton) { _backButton = backButton; }

private:
    Engine::ObjectRef<Engine::Button> _backButton;
    ScreenModelData _screenData;
};

} // namespace UI::Screens

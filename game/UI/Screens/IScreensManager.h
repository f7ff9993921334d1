#pragma once
#include "UI/Screens/ScreenTypes.h"

#include "engine/Core/Event.h"

namespace UI::Screens {

class BaseScreen;

// One active screen at a time, with a back stack.
class IScreensManager {
public:
    virtual ~IScreensManager() = default;
    // Raised at the end of every `ShowScreen`.
    Engine::Event<ScreenTypes> OnScreenShowed;

    virtual void ShowScreen(ScreenTypes screenType, bool isPrevious) = 0;
    virtual void ShowPreviousScreen() = 0;
    virtual void RemoveAllScreens() = 0;
    virtual BaseScreen* GetScreen(ScreenTypes screenType) = 0;
};

} // namespace UI::Screens

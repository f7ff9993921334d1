#pragma once
#include "UI/Screens/ScreenTypes.h"

#include "engine/Scene/Template.h"

namespace UI::Screens {

// One screen registration: the type, the template a screen of it is copied from, and whether
// the screen waits on the back stack (hidden, alive) when another screen replaces it.
class ScreenModelData {
public:
    ScreenModelData() = default;
    ScreenModelData(ScreenTypes screenType, Engine::Template screenTemplate, bool isAddToStack)
        : _screenType(screenType), _template(std::move(screenTemplate)), _isAddToStack(isAddToStack) {}

    ScreenTypes ScreenType() const { return _screenType; }
    const Engine::Template& Template() const { return _template; }
    bool IsAddToStack() const { return _isAddToStack; }

private:
    ScreenTypes _screenType = ScreenTypes::Intro;
    Engine::Template _template;
    bool _isAddToStack = false;
};

} // namespace UI::Screens

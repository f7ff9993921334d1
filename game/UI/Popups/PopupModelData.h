#pragma once
#include "UI/Popups/PopupTypes.h"

#include "engine/Scene/Template.h"

namespace UI::Popups {

// One popup registration: the type, the template every opening copies, and whether the shared
// fader is on while a popup of this row is open.
class PopupModelData {
public:
    PopupModelData() = default;
    PopupModelData(PopupTypes popupType, Engine::Template popupTemplate, bool useTotalFader)
        : _popupType(popupType), _template(std::move(popupTemplate)), _useTotalFader(useTotalFader) {}

    PopupTypes PopupType() const { return _popupType; }
    const Engine::Template& Template() const { return _template; }
    bool UseTotalFader() const { return _useTotalFader; }

private:
    PopupTypes _popupType = PopupTypes::Restart;
    Engine::Template _template;
    bool _useTotalFader = false;
};

} // namespace UI::Popups

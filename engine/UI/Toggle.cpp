/*
 * Holds the on/off state and keeps it in step with the checkmark and the group. Clicks and setters
 * both end in Apply, which checks the group's rule, stores the state, switches the others off,
 * updates the checkmark and raises the event, in that order.
 */
#include "engine/UI/Toggle.h"

#include "engine/UI/ToggleGroup.h"

namespace Engine {

Toggle::~Toggle() {
    if (ToggleGroup* group = _group.Get()) group->Unregister(*this);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = _group.Get()) old->Unregister(*this);
    _group = group;
    if (!group) return;
    group->Register(*this);
    if (_isOn) group->SwitchOthersOff(*this, true);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    ToggleGroup* group = _group.Get();
    if (_isOn && group && !group->AllowSwitchOff) return;
    SetIsOn(!_isOn);
}

void Toggle::Apply(bool on, bool notify) {
    if (_isOn == on) return;
    ToggleGroup* group = _group.Get();
    // The last toggle on in a group that needs one stays on.
    if (!on && group && !group->AllowSwitchOff && group->ActiveToggles().size() == 1) return;
    // Stored before the others go off: the old toggle's Apply then counts two active toggles, so
    // the rule that one stays on lets it go.
    _isOn = on;
    if (on && group) group->SwitchOthersOff(*this, notify);
    ShowCheckmark();
    if (notify) OnValueChanged.Invoke(on);
}

void Toggle::ShowState() { ShowCheckmark(); }

void Toggle::ShowCheckmark() {
    if (Graphic* checkmark = Checkmark.Get()) checkmark->SetTint({1.0f, 1.0f, 1.0f, _isOn ? 1.0f : 0.0f});
}

} // namespace Engine

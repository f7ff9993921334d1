/*
 * Tracks the toggles that joined and clears the ones that must go off. Toggle calls Register,
 * Unregister and SwitchOthersOff, and this class calls back into Toggle::Apply, which does not
 * come back here to switch others when turning a toggle off.
 */
#include "engine/UI/ToggleGroup.h"

#include "engine/UI/Toggle.h"

#include <algorithm>

namespace Engine {

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> toggles;
    for (const auto& toggle : _toggles) {
        if (Toggle* live = toggle.Get()) toggles.push_back(live);
    }
    return toggles;
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    auto toggles = Toggles();
    std::erase_if(toggles, [](Toggle* toggle) { return !toggle->IsOn(); });
    return toggles;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    // An explicit request to clear the group overrides the rule that one stays on.
    bool allow = AllowSwitchOff;
    // Apply reads this flag from the group, so it has to be true while the loop runs and is put
    // back afterwards.
    AllowSwitchOff = true;
    for (Toggle* toggle : ActiveToggles()) toggle->Apply(false, notify);
    AllowSwitchOff = allow;
}

void ToggleGroup::Register(Toggle& toggle) {
    // Drops dead references and any earlier entry of this toggle, so joining twice leaves one
    // entry, at the end.
    std::erase_if(_toggles, [&](const ObjectRef<Toggle>& entry) { return !entry || entry.Get() == &toggle; });
    _toggles.emplace_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
    std::erase_if(_toggles, [&](const ObjectRef<Toggle>& entry) { return !entry || entry.Get() == &toggle; });
}

void ToggleGroup::SwitchOthersOff(Toggle& on, bool notify) {
    for (Toggle* toggle : ActiveToggles()) {
        if (toggle != &on) toggle->Apply(false, notify);
    }
}

} // namespace Engine

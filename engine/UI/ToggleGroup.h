#pragma once
#include "engine/Scene/Component.h"
#include "engine/Core/Object.h"

#include <vector>

namespace Engine {

class Toggle;

/// At most one of its toggles is on. Switching one on switches the one that was on off first,
/// so listeners hear the old toggle go off before the new one comes on. Without
/// `AllowSwitchOff`, the toggle that is on cannot be switched off by a click.
class ToggleGroup : public Component {
public:
    /// The toggle that is on may be switched off, leaving none on.
    bool AllowSwitchOff = false;

    /// Whether one of its toggles is on.
    /// @warning Builds the list of `ActiveToggles` to answer.
    bool AnyTogglesOn() const;
    /// Its toggles that are on (at most one, by the rule).
    /// @warning Allocates the list each call.
    std::vector<Toggle*> ActiveToggles() const;
    /// Its live toggles, in the order they joined.
    /// @warning Allocates the list each call.
    std::vector<Toggle*> Toggles() const;
    /// Switches every toggle off, whatever `AllowSwitchOff` says; `notify` raises their events.
    void SetAllTogglesOff(bool notify = true);

private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    void SwitchOthersOff(Toggle& on, bool notify);

    std::vector<ObjectRef<Toggle>> _toggles;
};

} // namespace Engine

#pragma once
#include "engine/Scene/Component.h"
#include "engine/Core/Object.h"

#include <vector>

namespace Engine {

class Toggle;

// At most one of its toggles is on. Switching one on switches the one that was on off first,
// so listeners hear the old toggle go off before the new one comes on. Without
// `AllowSwitchOff`, the toggle that is on cannot be switched off by a click.
class ToggleGroup : public Component {
public:
    bool AllowSwitchOff = false;

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    std::vector<Toggle*> Toggles() const;
    void SetAllTogglesOff(bool notify = true);

private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    void SwitchOthersOff(Toggle& on, bool notify);

    std::vector<ObjectRef<Toggle>> _toggles;
};

} // namespace Engine

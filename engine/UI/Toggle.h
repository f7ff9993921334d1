#pragma once
#include "engine/Core/Event.h"
#include "engine/UI/Selectable.h"

namespace Engine {

class ToggleGroup;

// An on/off switch. A click flips it (see ToggleGroup for toggles in a group); `OnValueChanged`
// is raised whenever the state actually changes, by a click or by `SetIsOn`. `Checkmark`, when
// set, is shown only while on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    ~Toggle() override;

    Event<bool> OnValueChanged;
    ObjectRef<Graphic> Checkmark;

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on) { Apply(on, true); }
    void SetIsOnWithoutNotify(bool on) { Apply(on, false); }

    // Joins a group (null: leaves it). Joining while on switches the group's other toggles off.
    void SetGroup(ToggleGroup* group);
    ToggleGroup* Group() const { return _group.Get(); }

    void OnPointerClick(const PointerEventData& pointer) override;

protected:
    void ShowState() override;

private:
    friend class ToggleGroup;
    void Apply(bool on, bool notify);
    void ShowCheckmark();

    bool _isOn = false;
    ObjectRef<ToggleGroup> _group;
};

} // namespace Engine

#pragma once
#include "engine/Core/Event.h"
#include "engine/UI/Selectable.h"

namespace Engine {

class ToggleGroup;

/// An on/off switch. A click flips it (see ToggleGroup for toggles in a group); `OnValueChanged`
/// is raised whenever the state actually changes, by a click or by `SetIsOn`. `Checkmark`, when
/// set, is shown only while on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    /// Leaves its group.
    ~Toggle() override;

    /// Raised with the new state when it changes.
    /// @warning In a group, the old toggle's listeners hear it go off before the new one's hear it
    /// come on, but the new one already reads `IsOn()` true while they run.
    Event<bool> OnValueChanged;
    /// Shown only while on.
    ObjectRef<Graphic> Checkmark;

    /// Whether it is on.
    bool IsOn() const { return _isOn; }
    /// Switches it, raising `OnValueChanged` if the state changes (the group's rules apply).
    void SetIsOn(bool on) { Apply(on, true); }
    /// Switches it without raising `OnValueChanged`, here or on the group's toggles it switches off.
    void SetIsOnWithoutNotify(bool on) { Apply(on, false); }

    /// Joins a group (null: leaves it). Joining while on switches the group's other toggles off.
    void SetGroup(ToggleGroup* group);
    /// The group it belongs to, or null.
    ToggleGroup* Group() const { return _group.Get(); }

    /// Flips it if it is interactable (the UI system calls it).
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

/*
 * Keeps one subscreen of a tab strip visible by listening to the tabs' toggles. A toggle that
 * turns on unlocks the controls and has ActivateScreen show its row and hide the others.
 * Subscriptions are recorded so that they can be dropped on destruction or when the rows are
 * replaced. After SetToggleScreenPairs the strip does not react until Initialize is called.
 */
#include "UI/Widgets/TogglesHelper.h"

#include "engine/UI/Toggle.h"

namespace UI::Widgets {

namespace {

Engine::Toggle* ControlOf(const ToggleScreenPair& row) {
    BaseToggle* toggle = row.BaseToggle();
    return toggle ? toggle->Toggle() : nullptr;
}

} // namespace

TogglesHelper::TogglesHelper(std::vector<ToggleScreenPair> toggleScreenPairs)
    : _toggleScreenPairs(std::move(toggleScreenPairs)) {
    Initialize();
}

TogglesHelper::~TogglesHelper() { Unsubscribe(); }

void TogglesHelper::SetToggleScreenPairs(std::vector<ToggleScreenPair> toggleScreenPairs) {
    // The old listeners hold row indexes into the old list, so they go before the list changes.
    Unsubscribe();
    _toggleScreenPairs = std::move(toggleScreenPairs);
}

void TogglesHelper::Initialize() {
    if (_toggleScreenPairs.empty()) return;
    // Done before the strip listens, so this change does not reach OnToggleValueChanged;
    // SetInitialScreen shows the subscreen.
    if (BaseToggle* first = _toggleScreenPairs.front().BaseToggle()) first->OnValueChanged(true);
    for (std::size_t row = 0; row < _toggleScreenPairs.size(); ++row) {
        Listen(row, [this, row](bool isOn) { OnToggleValueChanged(row, isOn); });
    }
    SetInitialScreen();
}

void TogglesHelper::Initialize(std::function<void()> buttonClickedSound) {
    Initialize();
    // Calling an empty std::function would throw std::bad_function_call.
    if (!buttonClickedSound) return;
    for (std::size_t row = 0; row < _toggleScreenPairs.size(); ++row) {
        Listen(row, [buttonClickedSound](bool) { buttonClickedSound(); });
    }
}

void TogglesHelper::SetInitialScreen() {
    for (std::size_t row = 0; row < _toggleScreenPairs.size(); ++row) {
        Engine::Toggle* control = ControlOf(_toggleScreenPairs[row]);
        if (!control || !_toggleScreenPairs[row].Screen()) continue;
        control->SetIsOn(true);
        // Locked only after SetIsOn, because turning the control on can run OnToggleValueChanged,
        // which unlocks every control.
        control->Interactable = false;
        // Called directly, since a control that was already on reports no change.
        ActivateScreen(row);
        return;
    }
}

void TogglesHelper::OnToggleValueChanged(std::size_t row, bool isOn) {
    // A tab turning off chooses nothing; the one turning on does all the work.
    if (!isOn) return;
    // The chosen tab too: SetInitialScreen may have locked it.
    for (const ToggleScreenPair& pair : _toggleScreenPairs) {
        if (Engine::Toggle* control = ControlOf(pair)) control->Interactable = true;
    }
    ActivateScreen(row);
}

void TogglesHelper::ActivateScreen(std::size_t row) {
    for (std::size_t index = 0; index < _toggleScreenPairs.size(); ++index) {
        Screens::BaseSubscreen* screen = _toggleScreenPairs[index].Screen();
        if (!screen) continue;
        if (index == row) {
            screen->Show();
        } else {
            screen->Hide();
        }
    }
}

void TogglesHelper::Listen(std::size_t row, std::function<void(bool)> listener) {
    Engine::Toggle* control = ControlOf(_toggleScreenPairs[row]);
    if (!control) return;
    _subscriptions.push_back({control, control->OnValueChanged.Subscribe(std::move(listener))});
}

void TogglesHelper::Unsubscribe() {
    for (Subscription& subscription : _subscriptions) {
        // A toggle destroyed before the strip is skipped.
        if (Engine::Toggle* toggle = subscription.Toggle.Get()) toggle->OnValueChanged.Unsubscribe(subscription.Handle);
    }
    _subscriptions.clear();
}

} // namespace UI::Widgets

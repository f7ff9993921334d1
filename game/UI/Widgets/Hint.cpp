/*
 * Runs a hint bubble through animator triggers and two timed routines. Show starts HideAfterDelay,
 * which calls Hide; Hide fires the closing trigger and starts DeactivateAfter, which switches the
 * owner off. The text setters take no part in this and change only the label.
 */
#include "UI/Widgets/Hint.h"

#include "engine/Animation/Animator.h"
#include "engine/Localization/LocalizedString.h"
#include "engine/Scene/GameObject.h"

namespace UI::Widgets {

void Hint::Show() {
    if (Engine::Animator* animator = _animator.Get()) animator->SetTrigger(SHOW_TRIGGER);
    _hideRoutine = StartRoutine(HideAfterDelay());
}

void Hint::Hide() {
    // Stays 0 without an animator, so that there is no animation to wait for before the owner is
    // switched off.
    float length = 0;
    if (Engine::Animator* animator = _animator.Get()) {
        animator->SetTrigger(HIDE_TRIGGER);
        // The state playing now: the trigger only takes over on the animator's next update.
        length = animator->CurrentStateLength();
    }
    StartRoutine(DeactivateAfter(length));
}

void Hint::SetText(const std::string& key) {
    if (Engine::LocalizedText* text = _localizeText.Get()) text->SetEntry(PLAIN_TABLE, key);
}

void Hint::SetTextWithValue(const std::string& key, int value) {
    Engine::LocalizedText* text = _localizeText.Get();
    if (!text) return;
    Engine::LocalizedString entry(VALUE_TABLE, key);
    // The number is put in before the entry is handed over, so the label never receives the entry
    // without it.
    entry.Variables.SetInt(VALUE_VARIABLE, value);
    text->SetString(std::move(entry));
}

Engine::Routine Hint::HideAfterDelay() {
    co_await Engine::WaitForSeconds{_delayToHideHint};
    Hide();
}

Engine::Routine Hint::DeactivateAfter(float seconds) {
    co_await Engine::WaitForSeconds{seconds};
    Owner().SetActive(false);
}

void Hint::OnDestroy() {
    StopRoutine(_hideRoutine);
    _hideRoutine = {};
}

} // namespace UI::Widgets

#pragma once
#include "Services/Localization/LocalizationTableConstants.h"

#include "engine/Animation/Animator.h"
#include "engine/Localization/LocalizedText.h"
#include "engine/Routines/Routine.h"
#include "engine/Scene/Component.h"
#include "engine/Core/Object.h"

#include <string>

namespace UI::Widgets {

// A short-lived hint bubble: `Show` pops it up and hides it again after a delay of game time,
// so it stays up while the game is stopped.
class Hint : public Engine::Component {
public:
    static constexpr const char* SHOW_TRIGGER = "Show";
    static constexpr const char* HIDE_TRIGGER = "Hide";
    static constexpr float DEFAULT_DELAY_TO_HIDE = 2.5f;
    static constexpr const char* PLAIN_TABLE = Services::Localization::LocalizationTableConstants::GOOGLE_SHEET;
    static constexpr const char* VALUE_TABLE = Services::Localization::LocalizationTableConstants::SMART_STRINGS_TABLE;
    static constexpr const char* VALUE_VARIABLE = "value";

    /// Plays "Show" and arms a hide after the delay (game time).
    /// @warning A hide armed by an earlier `Show` still runs: a second `Show` does not keep the
    /// bubble up longer, it goes when the first delay ends. Its object must be active.
    void Show();
    /// Plays "Hide", then switches the bubble's object off once the state playing now has run.
    void Hide();
    /// Shows entry `key` of the plain table.
    void SetText(const std::string& key);
    /// Shows entry `key` of the table with variables, its `value` filled in.
    void SetTextWithValue(const std::string& key, int value);

    /// Template pieces: the label, the animator with the two triggers, and the delay.
    void SetLocalizeText(Engine::LocalizedText* localizeText) { _localizeText = localizeText; }
    void SetAnimator(Engine::Animator* animator) { _animator = animator; }
    void SetDelayToHideHint(float seconds) { _delayToHideHint = seconds; }
    float DelayToHideHint() const { return _delayToHideHint; }

protected:
    void OnDestroy() override;

private:
    Engine::Routine HideAfterDelay();
    Engine::Routine DeactivateAfter(float seconds);

    Engine::ObjectRef<Engine::LocalizedText> _localizeText;
    Engine::ObjectRef<Engine::Animator> _animator;
    float _delayToHideHint = DEFAULT_DELAY_TO_HIDE;
    Engine::RoutineHandle _hideRoutine;
};

} // namespace UI::Widgets

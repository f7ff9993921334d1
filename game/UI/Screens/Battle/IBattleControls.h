#pragma once
#include "engine/Core/Event.h"

namespace UI::Screens::Battle {

// What the battle's coordinator and cutscenes use of the Battle screen: its pause and skip
// buttons and the panels hidden while a cutscene plays. The Battle screen implements it.
class IBattleControls {
public:
    virtual ~IBattleControls() = default;
    /// Raised after the pause popup opened and the game stopped.
    virtual Engine::Event<>& PauseClicked() = 0;
    /// Raised by the skip button of a cutscene.
    virtual Engine::Event<>& SkipCutsceneClicked() = 0;
    /// The joystick, the spells, the progress and the bars together.
    virtual void ChangeGamePanelsActivity(bool isActive) = 0;
    virtual void ChangeSkipButtonActivity(bool isActive) = 0;
};

} // namespace UI::Screens::Battle

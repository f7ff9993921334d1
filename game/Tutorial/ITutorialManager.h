#pragma once
#include "GamePlay/GameModes/GameModeType.h"
#include "Tutorial/TutorialStateType.h"

#include <vector>

namespace Tutorial {

/// What the battle's windows read and move of the tutorial: its state, the level that opens the
/// first special slot and the first run's star times. The tutorial service implements it; a game
/// without it plays as with the tutorial completed.
class ITutorialManager {
public:
    virtual ~ITutorialManager() = default;

    virtual TutorialStateType CurrentState() const = 0;
    /// Moves the tutorial to `state` and saves it; the order of the states is not checked.
    virtual void ChangeState(TutorialStateType state) = 0;
    /// The level (counted from 1) whose win opens the first special spell slot.
    virtual int GetFirstUnlockedSpecialSpellLevel() const = 0;
    /// The first run's star times in seconds.
    virtual std::vector<float> TutorialTimeForStar() const = 0;

    /// Whether a battle of mode `type` is the first run still to be won: the first run's own mode
    /// while the tutorial waits for it. A campaign level played in state Game (after the first
    /// run was lost and left) is a campaign level, paid and shown as one.
    bool PlaysFirstRun(GamePlay::GameModes::GameModeType type) const {
        return type == GamePlay::GameModes::GameModeType::Tutorial && CurrentState() == TutorialStateType::Game;
    }
};

} // namespace Tutorial

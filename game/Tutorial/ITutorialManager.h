#pragma once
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
};

} // namespace Tutorial

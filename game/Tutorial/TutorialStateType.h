#pragma once
#include <cstdint>

namespace Tutorial {

// The step the tutorial asks of the player; saved by number.
enum class TutorialStateType : std::int32_t {
    None = 0,  // never stored
    Game = 1,  // the scripted first run
    UpgradeBaseSpell = 2,
    FirstlyLevelGame = 3,
    WaitNeededLevel = 4,  // win the level that opens the first special slot
    UnlockedSpecialSpell = 5,
    EquipSpecialSpell = 6,
    Completed = 7,
};

} // namespace Tutorial

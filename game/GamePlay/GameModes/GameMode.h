#pragma once
#include "GamePlay/GameModes/GameModeType.h"

namespace GamePlay::GameModes {

// Which kind of run the next battle plays; chosen in the menus or at start-up, read when the
// battle scene starts. Lives for the whole process.
class GameMode {
public:
    GameModeType Type = GameModeType::Level;

    void SetGameMode(GameModeType type);
};

} // namespace GamePlay::GameModes

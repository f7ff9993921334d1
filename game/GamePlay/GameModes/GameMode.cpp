/*
 * Overwrites the stored mode unconditionally, so the last call wins.
 */
#include "GamePlay/GameModes/GameMode.h"

namespace GamePlay::GameModes {

void GameMode::SetGameMode(GameModeType type) { Type = type; }

} // namespace GamePlay::GameModes

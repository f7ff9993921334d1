/*
 * Keeps only the latest point, overwriting the one before it.
 */
#include "GamePlay/GameModes/CheckPoints.h"

namespace GamePlay::GameModes {

void CheckPoints::SetCheckPoint(const glm::vec3& checkPoint) { Point = checkPoint; }

} // namespace GamePlay::GameModes

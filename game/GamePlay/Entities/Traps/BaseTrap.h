#pragma once
#include "GamePlay/Entities/BaseObstacle.h"

namespace GamePlay::Entities::Traps {

// A static obstacle placed by a room template: it lives with its room and sets itself up once,
// when it first becomes active.
class BaseTrap : public BaseObstacle {
protected:
    void Start() override { Initialize(); }
};

} // namespace GamePlay::Entities::Traps

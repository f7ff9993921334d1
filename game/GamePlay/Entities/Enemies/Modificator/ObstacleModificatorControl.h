#pragma once
#include "GamePlay/Modificator/ModificatorControl.h"

namespace GamePlay::Entities {
class BaseObstacle;
}

namespace GamePlay::Entities::Enemies::Modificator {

// An obstacle's timed effects, put on it by projectiles: shrinking and disabling. Their routines
// end with the obstacle's object; the obstacle ends them, undone, when it is switched off or
// replaces its registry.
class ObstacleModificatorControl : public GamePlay::Modificator::ModificatorControl {
public:
    ObstacleModificatorControl(BaseObstacle& obstacle, Services::Coroutines::ICoroutineServices& coroutineServices);

    // Registers GrowDown, then Inactive, both cycle effects.
    void Initialize() override;

private:
    BaseObstacle& _obstacle;
};

} // namespace GamePlay::Entities::Enemies::Modificator

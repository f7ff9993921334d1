/*
 * Builds the two effects an obstacle can carry and registers each under its type, which is what
 * connects an impact to the component it changes.
 */
#include "GamePlay/Entities/Enemies/Modificator/ObstacleModificatorControl.h"

#include "GamePlay/Entities/BaseObstacle.h"
#include "GamePlay/Entities/Enemies/Modificator/DeactivateModificator.h"
#include "GamePlay/Entities/Enemies/Modificator/GrowDownModificator.h"

namespace GamePlay::Entities::Enemies::Modificator {

ObstacleModificatorControl::ObstacleModificatorControl(BaseObstacle& obstacle,
                                                       Services::Coroutines::ICoroutineServices& coroutineServices)
    : ModificatorControl(coroutineServices), _obstacle(obstacle) {}

// The constructor registers nothing, so this has to run before an effect is available. The effects
// keep references to the obstacle's size and activity, which must therefore outlive them.
void ObstacleModificatorControl::Initialize() {
    RegisterCycle(ModificatorType::GrowDown,
                  std::make_shared<GrowDownModificator>(_obstacle.Size(), CoroutineServices(), &_obstacle));
    RegisterCycle(ModificatorType::Inactive,
                  std::make_shared<DeactivateModificator>(_obstacle.Activity(), CoroutineServices(), &_obstacle));
}

} // namespace GamePlay::Entities::Enemies::Modificator

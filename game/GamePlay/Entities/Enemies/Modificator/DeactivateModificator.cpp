#include "GamePlay/Entities/Enemies/Modificator/DeactivateModificator.h"

#include "GamePlay/Entities/Enemies/Skill/Activity.h"

namespace GamePlay::Entities::Enemies::Modificator {

void DeactivateModificator::ChangeStat(bool isActivate, float time, float value) {
    StopCycle();
    if (isActivate) StartCycle(DisableRoutine(KeepAlive(), _activity, time, value));
}

Engine::Routine DeactivateModificator::DisableRoutine(std::shared_ptr<CycleModificator> self, Skill::Activity& activity,
                                                      float time, float value) {
    activity.Deactivate();
    co_await Engine::WaitForSeconds{time};
    activity.Activate();
    if (self) self->RemoveImpact(time, value);
}

} // namespace GamePlay::Entities::Enemies::Modificator

/*
 * Runs each disable as a routine that switches the activity off, waits, switches it on again and
 * withdraws its impact; a new change replaces the routine.
 */
#include "GamePlay/Entities/Enemies/Modificator/DeactivateModificator.h"

#include "GamePlay/Entities/Enemies/Skill/Activity.h"

namespace GamePlay::Entities::Enemies::Modificator {

void DeactivateModificator::ChangeStat(bool isActivate, float time, float value) {
    StopCycle();
    if (isActivate) StartCycle(DisableRoutine(KeepAlive(), *this, time, value));
}

void DeactivateModificator::Undo() {
    if (!_isDisabled) return;
    _activity.Activate();
    _isDisabled = false;
}

Engine::Routine DeactivateModificator::DisableRoutine(std::shared_ptr<CycleModificator> self,
                                                      DeactivateModificator& effect, float time, float value) {
    effect._activity.Deactivate();
    effect._isDisabled = true;
    co_await Engine::WaitForSeconds{time};
    // Undone before the withdrawal, because the withdrawal may hand over to another impact, whose
    // disable this call would otherwise lift.
    effect.Undo();
    if (self) self->RemoveImpact(time, value);
}

} // namespace GamePlay::Entities::Enemies::Modificator

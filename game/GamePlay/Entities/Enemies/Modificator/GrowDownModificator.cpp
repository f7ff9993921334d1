/*
 * Runs each shrink as a routine that decreases the size, waits, restores it and withdraws its
 * impact; a flag shared with `Undo` records whether there is anything to restore.
 */
#include "GamePlay/Entities/Enemies/Modificator/GrowDownModificator.h"

#include "GamePlay/Entities/Enemies/Skill/Size.h"

namespace GamePlay::Entities::Enemies::Modificator {

void GrowDownModificator::ChangeStat(bool isActivate, float time, float value) {
    StopCycle();
    if (!isActivate) return;
    // Shrinking is taken off the current scale: without this, 50 % and then 60 % would add up.
    Undo();
    StartCycle(ShrinkRoutine(KeepAlive(), *this, time, value));
}

void GrowDownModificator::Undo() {
    if (!_isShrunk) return;
    _size.RestoreSize();
    _isShrunk = false;
}

Engine::Routine GrowDownModificator::ShrinkRoutine(std::shared_ptr<CycleModificator> self, GrowDownModificator& effect,
                                                   float time, float value) {
    effect._size.DecreaseSize(value);
    effect._isShrunk = true;
    co_await Engine::WaitForSeconds{time};
    // Restored before the withdrawal, because that may start the next shrink, which must find the
    // start scale and keep its own flag.
    effect.Undo();
    if (self) self->RemoveImpact(time, value);
}

} // namespace GamePlay::Entities::Enemies::Modificator

#include "GamePlay/Entities/Enemies/Modificator/GrowDownModificator.h"

#include "GamePlay/Entities/Enemies/Skill/Size.h"

namespace GamePlay::Entities::Enemies::Modificator {

void GrowDownModificator::ChangeStat(bool isActivate, float time, float value) {
    StopCycle();
    if (!isActivate) return;
    // Shrinking is taken off the current scale: without this, 50 % and then 60 % would leave
    // a negative scale.
    if (_isShrunk) {
        _size.RestoreSize();
        _isShrunk = false;
    }
    StartCycle(ShrinkRoutine(KeepAlive(), *this, time, value));
}

Engine::Routine GrowDownModificator::ShrinkRoutine(std::shared_ptr<CycleModificator> self, GrowDownModificator& effect,
                                                   float time, float value) {
    effect._size.DecreaseSize(value);
    effect._isShrunk = true;
    co_await Engine::WaitForSeconds{time};
    effect._size.RestoreSize();
    effect._isShrunk = false;
    if (self) self->RemoveImpact(time, value);
}

} // namespace GamePlay::Entities::Enemies::Modificator

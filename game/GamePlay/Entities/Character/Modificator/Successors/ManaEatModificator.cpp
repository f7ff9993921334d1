/*
 * Runs the mana loss as a coroutine that is replaced whenever the impact changes.
 */
#include "GamePlay/Entities/Character/Modificator/Successors/ManaEatModificator.h"

#include "GamePlay/Entities/Character/Mana.h"

namespace GamePlay::Entities::Character::Modificator::Successors {

void ManaEatModificator::ChangeStat(bool isActivate, float time, float value) {
    // Stopping first keeps two loops from eating at once; the new loop starts with a full period.
    StopCycle();
    if (isActivate) StartCycle(EatRoutine(KeepAlive(), _mana, time, value));
}

Engine::Routine ManaEatModificator::EatRoutine(std::shared_ptr<CycleModificator> keepAlive, Character::Mana& mana,
                                               float time, float value) {
    (void)keepAlive;
    // The loop has no exit of its own, so StopCycle has to end it.
    while (true) {
        co_await Engine::WaitForSeconds{time};
        mana.ManaReduction(value);
    }
}

} // namespace GamePlay::Entities::Character::Modificator::Successors

#pragma once
#include "GamePlay/Modificator/CycleModificator.h"

namespace GamePlay::Entities::Character {
class Mana;
}

namespace GamePlay::Entities::Character::Modificator::Successors {

// Takes the current value from the character's mana every current time seconds, the first bite
// one period after the impact became current, until the impact is withdrawn.
class ManaEatModificator : public GamePlay::Modificator::CycleModificator {
public:
    ManaEatModificator(Character::Mana& mana, Services::Coroutines::ICoroutineServices& coroutineServices,
                       const Engine::Object* anchor)
        : CycleModificator(coroutineServices, anchor), _mana(mana) {}

protected:
    void ChangeStat(bool isActivate, float time, float value) override;

private:
    static Engine::Routine EatRoutine(std::shared_ptr<CycleModificator> keepAlive, Character::Mana& mana, float time,
                                      float value);

    Character::Mana& _mana;
};

} // namespace GamePlay::Entities::Character::Modificator::Successors

#pragma once
#include "GamePlay/Modificator/ModificatorControl.h"

namespace GamePlay::Entities::Character {
class CharacterModel;
}

namespace GamePlay::Entities::Character::Modificator {

// The character's timed effects: speeding up, slowing down and growing while inside an aura,
// and mana eaten by the bite. The eating routine ends with the character's object.
class CharacterModificatorControl : public GamePlay::Modificator::ModificatorControl {
public:
    CharacterModificatorControl(Character::CharacterModel& characterModel,
                                Services::Coroutines::ICoroutineServices& coroutineServices);

    // Registers Fast, Slow and GrowUp as held effects, then ManaEat as a cycle effect.
    void Initialize() override;

private:
    Character::CharacterModel& _characterModel;
};

} // namespace GamePlay::Entities::Character::Modificator

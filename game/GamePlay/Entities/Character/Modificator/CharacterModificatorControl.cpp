/*
 * Connects the character's parts to the modificators that change them, on top of a shared base
 * control. Initialize registers one modificator per type: speed changes work on the movement,
 * growth on the size and mana eating on the mana. The first three are registered as one tick and
 * the last as a cycle, which also needs the coroutine services.
 */
#include "GamePlay/Entities/Character/Modificator/CharacterModificatorControl.h"

#include "GamePlay/Entities/Character/CharacterModel.h"
#include "GamePlay/Entities/Character/Modificator/Successors/FasterModificator.h"
#include "GamePlay/Entities/Character/Modificator/Successors/GrowUpModificator.h"
#include "GamePlay/Entities/Character/Modificator/Successors/ManaEatModificator.h"
#include "GamePlay/Entities/Character/Modificator/Successors/SlowerModificator.h"

#include "engine/Scene/GameObject.h"

namespace GamePlay::Entities::Character::Modificator {

CharacterModificatorControl::CharacterModificatorControl(Character::CharacterModel& characterModel,
                                                         Services::Coroutines::ICoroutineServices& coroutineServices)
    : ModificatorControl(coroutineServices), _characterModel(characterModel) {}

void CharacterModificatorControl::Initialize() {
    // Fast and Slow are separate objects acting on the same movement.
    RegisterOneTick(ModificatorType::Fast, std::make_shared<Successors::FasterModificator>(_characterModel.Move()));
    RegisterOneTick(ModificatorType::Slow, std::make_shared<Successors::SlowerModificator>(_characterModel.Move()));
    RegisterOneTick(ModificatorType::GrowUp, std::make_shared<Successors::GrowUpModificator>(_characterModel.Size()));
    // The character's size knows its transform, whose object the bites end with.
    Engine::Transform* transform = _characterModel.Size().Transform();
    // CharacterModel gives its size a transform while it is constructed; if there is none, a null
    // anchor is passed on.
    const Engine::Object* anchor = transform ? &transform->Owner() : nullptr;
    RegisterCycle(ModificatorType::ManaEat,
                  std::make_shared<Successors::ManaEatModificator>(_characterModel.Mana(), CoroutineServices(), anchor));
}

} // namespace GamePlay::Entities::Character::Modificator

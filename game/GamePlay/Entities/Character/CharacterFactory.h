#pragma once
#include "GamePlay/Entities/Character/CharacterControl.h"
#include "Installers/BaseDiInstantiateFactory.h"

namespace GamePlay::Entities::Character {

// Makes the battle's character from its template, injected through the scene's container.
class CharacterFactory : public Installers::BaseDiInstantiateFactory<CharacterControl> {
public:
    CharacterFactory(Engine::Container& container, Engine::Template characterTemplate)
        : BaseDiInstantiateFactory(container), _characterTemplate(std::move(characterTemplate)) {}

    const Engine::Template& Origin() const override { return _characterTemplate; }

private:
    Engine::Template _characterTemplate;
};

} // namespace GamePlay::Entities::Character

#pragma once
#include "GamePlay/Entities/Character/Spell/Data/CharacterSpellType.h"

#include "engine/Scene/Template.h"

namespace GamePlay::Entities::Character::Spell::Config {

// The template a battle spell of one type is made from.
struct SpellTemplate {
    Data::CharacterSpellType Type = Data::CharacterSpellType::Nothing;
    Engine::Template Template;
};

} // namespace GamePlay::Entities::Character::Spell::Config

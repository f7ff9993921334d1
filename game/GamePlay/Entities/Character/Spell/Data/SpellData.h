#pragma once
#include "GamePlay/Entities/Character/Spell/Data/CharacterSpellType.h"

#include "engine/Json/Json.h"

namespace GamePlay::Entities::Character::Spell::Data {

// The player's progress in one spell; the list of them is saved under "Spells".
struct SpellData {
    CharacterSpellType Type = CharacterSpellType::Nothing;
    // Bought, or a base spell.
    bool IsUnlocked = false;
    // From 1.
    int Level = 1;

    bool operator==(const SpellData&) const = default;
};

// {"Type": number, "IsUnlocked": bool, "Level": number}, in that order; a member left out reads
// as a fresh record's value.
void ToJson(Engine::Json& json, const SpellData& data);
void FromJson(const Engine::Json& json, SpellData& data);

} // namespace GamePlay::Entities::Character::Spell::Data

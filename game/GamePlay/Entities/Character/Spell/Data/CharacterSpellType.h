#pragma once
#include "engine/Json/EnumNames.h"

#include <cstdint>

namespace GamePlay::Entities::Character::Spell::Data {

// Every spell, base and special; stored as its number. Nothing is an empty slot.
enum class CharacterSpellType : std::int32_t {
    Nothing = 0,
    Speed = 1,
    MaxMana = 2,
    ManaRegen = 3,
    Deactivation = 4,
    Teleportation = 5,
    Invulnerability = 6,
    InvulnerabilityField = 7,
    Reduction = 9,
    FreezingField = 10,
    Acceleration = 11,
    Health = 12,
};

// The four base spells size the character and are always unlocked; the rest (Nothing aside) are
// the special spells that are bought and equipped.
constexpr bool IsBaseSpellType(CharacterSpellType type) {
    return type == CharacterSpellType::Speed || type == CharacterSpellType::MaxMana ||
           type == CharacterSpellType::ManaRegen || type == CharacterSpellType::Health;
}

constexpr bool IsSpecialSpellType(CharacterSpellType type) {
    return type != CharacterSpellType::Nothing && !IsBaseSpellType(type);
}

} // namespace GamePlay::Entities::Character::Spell::Data

template <>
struct Engine::EnumNames<GamePlay::Entities::Character::Spell::Data::CharacterSpellType> {
    using T = GamePlay::Entities::Character::Spell::Data::CharacterSpellType;
    static constexpr EnumEntry<T> ENTRIES[] = {
        {T::Nothing, "Nothing"},
        {T::Speed, "Speed"},
        {T::MaxMana, "MaxMana"},
        {T::ManaRegen, "ManaRegen"},
        {T::Deactivation, "Deactivation"},
        {T::Teleportation, "Teleportation"},
        {T::Invulnerability, "Invulnerability"},
        {T::InvulnerabilityField, "InvulnerabilityField"},
        {T::Reduction, "Reduction"},
        {T::FreezingField, "FreezingField"},
        {T::Acceleration, "Acceleration"},
        {T::Health, "Health"},
    };
};

/*
 * Defines the numbered statistics that spell configurations are keyed by, together with the table
 * of their names. Content files store the numbers, so changing one gives existing rows another
 * meaning; a new statistic should take an unused number. The names serve readable messages, such
 * as the error for a row that is missing.
 */
#pragma once
#include "engine/Json/EnumNames.h"

#include <cstdint>

namespace GamePlay::Entities::Character::Spell::Data {

// The statistics a spell's configuration row can hold.
enum class SpellDataType : std::int32_t {
    Speed = 1,
    MaxMana = 2,
    ManaRegenTime = 3,
    ManaRegenValue = 4,
    Cooldown = 5,
    ManaCost = 6,
    TeleportationLength = 7,
    AccelerationPercent = 8,
    Rotation = 9,
    ManaReductionTime = 10,
    GrowTime = 11,
    ShrinkTime = 12,
    DelayTimeInMaxSize = 13,
    FieldRadius = 14,
    LifeTime = 15,
    FreezeTime = 16,
    Count = 17,
};

} // namespace GamePlay::Entities::Character::Spell::Data

template <>
struct Engine::EnumNames<GamePlay::Entities::Character::Spell::Data::SpellDataType> {
    using T = GamePlay::Entities::Character::Spell::Data::SpellDataType;
    // Kept in step with the enum by hand: a statistic added above needs its entry here too, or
    // messages have no name to show for it.
    static constexpr EnumEntry<T> ENTRIES[] = {
        {T::Speed, "Speed"},
        {T::MaxMana, "MaxMana"},
        {T::ManaRegenTime, "ManaRegenTime"},
        {T::ManaRegenValue, "ManaRegenValue"},
        {T::Cooldown, "Cooldown"},
        {T::ManaCost, "ManaCost"},
        {T::TeleportationLength, "TeleportationLength"},
        {T::AccelerationPercent, "AccelerationPercent"},
        {T::Rotation, "Rotation"},
        {T::ManaReductionTime, "ManaReductionTime"},
        {T::GrowTime, "GrowTime"},
        {T::ShrinkTime, "ShrinkTime"},
        {T::DelayTimeInMaxSize, "DelayTimeInMaxSize"},
        {T::FieldRadius, "FieldRadius"},
        {T::LifeTime, "LifeTime"},
        {T::FreezeTime, "FreezeTime"},
        {T::Count, "Count"},
    };
};

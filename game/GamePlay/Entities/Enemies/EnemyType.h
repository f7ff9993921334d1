#pragma once
#include "engine/Json/EnumNames.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace GamePlay::Entities::Enemies {

/// The twelve kinds of enemy; a value's name is the key of its enemy pool.
enum class EnemyType : std::int32_t {
    None = 0,
    Striker = 1,
    Just = 2,
    Patrol = 3,
    Sometimes = 4,
    Stopper = 5,
    GrowUpDown = 6,
    Attraction = 7,
    Faster = 8,
    GrowUp = 9,
    ManaEater = 10,
    Repulsion = 11,
    Slower = 12,
};

/// Every type that has an enemy, in value order (None excluded).
inline constexpr EnemyType ALL_ENEMY_TYPES[] = {
    EnemyType::Striker,    EnemyType::Just,   EnemyType::Patrol,    EnemyType::Sometimes,
    EnemyType::Stopper,    EnemyType::GrowUpDown, EnemyType::Attraction, EnemyType::Faster,
    EnemyType::GrowUp,     EnemyType::ManaEater,  EnemyType::Repulsion,  EnemyType::Slower,
};

/// The value's name ("Striker", "Just", ...), the pool key of its enemies; the number for a value
/// the enum does not name.
std::string EnemyTypeName(EnemyType type);
/// The value of a name, matched exactly or else without regard to case; none for an unknown name.
std::optional<EnemyType> EnemyTypeFromName(std::string_view name);

} // namespace GamePlay::Entities::Enemies

template <>
struct Engine::EnumNames<GamePlay::Entities::Enemies::EnemyType> {
    using E = GamePlay::Entities::Enemies::EnemyType;
    static constexpr EnumEntry<E> ENTRIES[] = {
        {E::None, "None"},           {E::Striker, "Striker"},       {E::Just, "Just"},
        {E::Patrol, "Patrol"},       {E::Sometimes, "Sometimes"},   {E::Stopper, "Stopper"},
        {E::GrowUpDown, "GrowUpDown"}, {E::Attraction, "Attraction"}, {E::Faster, "Faster"},
        {E::GrowUp, "GrowUp"},       {E::ManaEater, "ManaEater"},   {E::Repulsion, "Repulsion"},
        {E::Slower, "Slower"},
    };
};

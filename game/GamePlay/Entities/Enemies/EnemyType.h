#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace GamePlay::Entities::Enemies {

/// The twelve kinds of enemy. Each kind's names, config, look and behaviour are its row of the
/// enemy catalogue (Content::EnemyContent::Kinds()); a value's name is the key of its enemy pool.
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

/// The stored name of a kind ("Striker", "Just", ...), the pool key of its enemies; "None" for
/// `None`, and the number for a value no kind has.
std::string EnemyTypeName(EnemyType type);
/// The kind of a stored name, matched exactly or else without regard to case; none for an
/// unknown name.
std::optional<EnemyType> EnemyTypeFromName(std::string_view name);

} // namespace GamePlay::Entities::Enemies

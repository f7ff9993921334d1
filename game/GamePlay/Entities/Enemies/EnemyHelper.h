#pragma once
#include "GamePlay/Entities/Enemies/EnemyType.h"

#include <map>
#include <string>

namespace GamePlay::Entities::Enemies {

// The names the player knows the enemies by: entry keys of the "GoogleSheet" string table.
class EnemyHelper {
public:
    /// Type to display key, built once on first use from the enemy catalogue; `None` has no entry.
    static const std::map<EnemyType, std::string>& EnemyTypeToString();
    /// The display key of a type.
    /// @warning Throws std::out_of_range (after logging an error) for a type without a key, such as
    /// `None`.
    static const std::string& DisplayKey(EnemyType type);
};

} // namespace GamePlay::Entities::Enemies

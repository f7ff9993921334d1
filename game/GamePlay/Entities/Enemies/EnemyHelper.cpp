/*
 * Serves the display key of an enemy type from a map filled once from the enemy catalogue, and
 * treats a missing type as a logged, thrown error.
 */
#include "GamePlay/Entities/Enemies/EnemyHelper.h"

#include "Content/EnemyContent.h"

#include "engine/Core/Log.h"

#include <stdexcept>

namespace GamePlay::Entities::Enemies {

const std::map<EnemyType, std::string>& EnemyHelper::EnemyTypeToString() {
    static const std::map<EnemyType, std::string> keys = [] {
        std::map<EnemyType, std::string> made;
        // If two rows shared a type, `emplace` would keep the earlier row's key.
        for (const auto& kind : Content::EnemyContent::Kinds()) made.emplace(kind.Type, kind.DisplayKey);
        return made;
    }();
    return keys;
}

const std::string& EnemyHelper::DisplayKey(EnemyType type) {
    const auto& keys = EnemyTypeToString();
    auto found = keys.find(type);
    if (found == keys.end()) {
        std::string message = "The enemy type '" + EnemyTypeName(type) + "' has no display name";
        Engine::Log::Error(message);
        throw std::out_of_range(message);
    }
    // The reference points into the static map, which does not change once built.
    return found->second;
}

} // namespace GamePlay::Entities::Enemies

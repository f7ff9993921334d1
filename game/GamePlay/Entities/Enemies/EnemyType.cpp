/*
 * Converts enemy types to names and back by looking up the catalogue's row.
 */
#include "GamePlay/Entities/Enemies/EnemyType.h"

#include "Content/EnemyContent.h"

namespace GamePlay::Entities::Enemies {

std::string EnemyTypeName(EnemyType type) {
    if (type == EnemyType::None) return "None";
    if (const auto* kind = Content::EnemyContent::FindKind(type)) return std::string(kind->Name);
    // Without a row the number itself is the name: a value of 99 gives "99".
    return std::to_string(static_cast<std::int32_t>(type));
}

std::optional<EnemyType> EnemyTypeFromName(std::string_view name) {
    if (const auto* kind = Content::EnemyContent::FindKind(name)) return kind->Type;
    return std::nullopt;
}

} // namespace GamePlay::Entities::Enemies

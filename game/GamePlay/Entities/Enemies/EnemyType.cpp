#include "GamePlay/Entities/Enemies/EnemyType.h"

namespace GamePlay::Entities::Enemies {

std::string EnemyTypeName(EnemyType type) {
    if (auto name = Engine::EnumToName(type)) return std::string(*name);
    return std::to_string(static_cast<std::int32_t>(type));
}

std::optional<EnemyType> EnemyTypeFromName(std::string_view name) { return Engine::EnumFromName<EnemyType>(name); }

} // namespace GamePlay::Entities::Enemies

/*
 * Builds the spawn request, moving the caller's key copy into it.
 */
#include "GamePlay/Entities/BaseSpawnData.h"

namespace GamePlay::Entities {

BaseSpawnData::BaseSpawnData(std::string key, const glm::vec3& position) : _key(std::move(key)), _position(position) {}

} // namespace GamePlay::Entities

/*
 * Passes the pool key and position to the base request and keeps the theme as a non-owning
 * pointer, so the theme must outlive the request.
 */
#include "GamePlay/Map/Rooms/Data/RoomSpawnData.h"

namespace GamePlay::Map::Rooms::Data {

RoomSpawnData::RoomSpawnData(std::string key, const glm::vec3& position,
                             const Environment::Data::EnvironmentConfig* data, bool enableSharedMesh,
                             bool randomlyRotateObjects)
    : BaseSpawnData(std::move(key), position),
      _config(data),
      _enableSharedMesh(enableSharedMesh),
      _randomlyRotateObjects(randomlyRotateObjects) {}

} // namespace GamePlay::Map::Rooms::Data

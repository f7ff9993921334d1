#pragma once
#include "GamePlay/Entities/BaseSpawnData.h"

namespace GamePlay::Map::Environment::Data {
class EnvironmentConfig;
}

namespace GamePlay::Map::Rooms::Data {

// A room request: the pool (a room type's name), the room's centre and the theme that dresses it.
class RoomSpawnData : public Entities::BaseSpawnData {
public:
    RoomSpawnData(std::string key, const glm::vec3& position, const Environment::Data::EnvironmentConfig* data,
                  bool enableSharedMesh, bool randomlyRotateObjects);

    // May be null (an empty catalogue): the room is then reported and handed out bare.
    const Environment::Data::EnvironmentConfig* Config() const { return _config; }
    bool EnableSharedMesh() const { return _enableSharedMesh; }
    bool RandomlyRotateObjects() const { return _randomlyRotateObjects; }

private:
    const Environment::Data::EnvironmentConfig* _config;
    bool _enableSharedMesh;
    bool _randomlyRotateObjects;
};

} // namespace GamePlay::Map::Rooms::Data

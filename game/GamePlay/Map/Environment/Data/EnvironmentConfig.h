#pragma once
#include "engine/Scene/Template.h"

namespace GamePlay::Map::Environment::Data {

// One environment theme: what dresses a room's anchors.
class EnvironmentConfig {
public:
    // Placed at every wall anchor of a room.
    Engine::Template Wall;
    // The start room's door, the end room's door, and a safe room's force-field doors.
    Engine::Template StartDoor;
    Engine::Template EndDoor;
    Engine::Template SafeRoomDoor;
};

} // namespace GamePlay::Map::Environment::Data

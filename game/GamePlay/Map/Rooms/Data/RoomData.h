#pragma once
#include "GamePlay/Map/Rooms/RoomType.h"

#include <vector>

namespace GamePlay::Entities::Enemies::Configs {
class BaseEnemyConfig;
}

namespace GamePlay::Map::Rooms::Data {

// One place of a level's room list.
struct RoomData {
    Rooms::RoomType RoomType = Rooms::RoomType::Safe;
    // Only read when a room list is generated while authoring.
    int CountEnemies = 0;
    // The enemies of a dangerous room, one spawn per entry.
    std::vector<const Entities::Enemies::Configs::BaseEnemyConfig*> Enemies;
};

} // namespace GamePlay::Map::Rooms::Data

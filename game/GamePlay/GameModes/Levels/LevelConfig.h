#pragma once
#include "Services/Currency/CurrencyType.h"
#include "Services/TypeValueDataService.h"

#include <string>
#include <vector>

namespace GamePlay::GameModes::Levels {

// One place of a level's corridor: the room type by its name ("Start", "Dangerous", "Safe",
// "End"; the name is also the key of the room's pool) and, for a dangerous room, the enemies it
// spawns, one per entry, by enemy type name (the key of the enemy's pool and configuration).
struct LevelRoomData {
    std::string RoomType;
    int CountEnemies = 0;
    std::vector<std::string> Enemies;
};

// One campaign level as content: its rooms in corridor order, its star thresholds and what a
// win pays.
class LevelConfig {
public:
    static constexpr int DEFAULT_DIVISOR_AFTER_FIRST_WIN = 3;

    std::vector<LevelRoomData> RoomsData;
    // Seconds; a win faster than a threshold beats it.
    std::vector<float> TimeForStar{0.0f, 0.0f, 0.0f};
    std::vector<Services::TypeValueDataService<Services::Currency::CurrencyType, int>> Rewards;
    // Every win after the first pays the rewards divided by this.
    int DivisorAfterFirstWin = DEFAULT_DIVISOR_AFTER_FIRST_WIN;
};

} // namespace GamePlay::GameModes::Levels

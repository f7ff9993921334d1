#pragma once
#include "GamePlay/Map/Rooms/Data/RoomData.h"
#include "Services/Currency/CurrencyType.h"
#include "Services/TypeValueDataService.h"

#include <vector>

namespace GamePlay::GameModes::Levels {

// One campaign level as content: its rooms in corridor order, its star thresholds and what a
// win pays.
class LevelConfig {
public:
    static constexpr int DEFAULT_DIVISOR_AFTER_FIRST_WIN = 3;

    /// The corridor, index 0 first; a dangerous room's `Enemies` are the configurations the
    /// content names for it, and `CountEnemies` their number.
    std::vector<Map::Rooms::Data::RoomData> RoomsData;
    /// Seconds; a win faster than a threshold beats it.
    std::vector<float> TimeForStar{0.0f, 0.0f, 0.0f};
    /// Currency and amount paid on a win, in payment order.
    std::vector<Services::TypeValueDataService<Services::Currency::CurrencyType, int>> Rewards;
    /// Every win after the first pays the rewards divided by this (0 pays nothing).
    int DivisorAfterFirstWin = DEFAULT_DIVISOR_AFTER_FIRST_WIN;
};

} // namespace GamePlay::GameModes::Levels

/*
 * Maps a room type to its pool key; a value outside the enum comes back as its number, so 7 gives
 * "7".
 */
#include "GamePlay/Map/Rooms/RoomType.h"

namespace GamePlay::Map::Rooms {

std::string RoomTypeName(RoomType type) {
    switch (type) {
    case RoomType::Safe: return "Safe";
    case RoomType::Dangerous: return "Dangerous";
    case RoomType::Start: return "Start";
    case RoomType::End: return "End";
    }
    return std::to_string(static_cast<std::int32_t>(type));
}

} // namespace GamePlay::Map::Rooms

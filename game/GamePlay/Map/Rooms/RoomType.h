#pragma once
#include <cstdint>
#include <string>

namespace GamePlay::Map::Rooms {

// The kinds of room of the corridor; a value's name is the key of its room pool.
enum class RoomType : std::int32_t {
    Safe = 0,
    Dangerous = 1,
    Start = 2,
    End = 3,
};

// "Safe", "Dangerous", "Start" or "End".
std::string RoomTypeName(RoomType type);

} // namespace GamePlay::Map::Rooms

#pragma once
#include "engine/Json/EnumNames.h"

#include <cstdint>

namespace GamePlay::Map::Environment {

// What a group of points in a decoration pattern holds, and what a theme's prop list is for.
enum class PropType : std::int32_t {
    None = 0,
    Single = 1,
    Group = 2,
    Start = 3,
    End = 4,
    LeftWall = 5,
    RightWall = 6,
    FloorDecor = 7,
};

} // namespace GamePlay::Map::Environment

template <>
struct Engine::EnumNames<GamePlay::Map::Environment::PropType> {
    using Type = GamePlay::Map::Environment::PropType;
    static constexpr EnumEntry<Type> ENTRIES[] = {
        {Type::None, "None"},         {Type::Single, "Single"},       {Type::Group, "Group"},
        {Type::Start, "Start"},       {Type::End, "End"},             {Type::LeftWall, "LeftWall"},
        {Type::RightWall, "RightWall"}, {Type::FloorDecor, "FloorDecor"},
    };
};

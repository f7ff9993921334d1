#pragma once
#include "engine/Json/EnumNames.h"

#include <cstdint>

namespace GamePlay::Map::Environment::Data {

// A theme the rooms of a battle can be dressed in. Stored as its number.
enum class EnvironmentType : std::int32_t {
    None = 0,
    Forest = 1,
    Cave = 2,
    Village = 3,
    Kingdom = 4,
    Desert = 5,
    Winter = 6,
    Autumn = 7,
    SpaceStation = 8,
};

} // namespace GamePlay::Map::Environment::Data

template <>
struct Engine::EnumNames<GamePlay::Map::Environment::Data::EnvironmentType> {
    using Type = GamePlay::Map::Environment::Data::EnvironmentType;
    static constexpr EnumEntry<Type> ENTRIES[] = {
        {Type::None, "None"},     {Type::Forest, "Forest"},   {Type::Cave, "Cave"},
        {Type::Village, "Village"}, {Type::Kingdom, "Kingdom"}, {Type::Desert, "Desert"},
        {Type::Winter, "Winter"}, {Type::Autumn, "Autumn"},   {Type::SpaceStation, "SpaceStation"},
    };
};

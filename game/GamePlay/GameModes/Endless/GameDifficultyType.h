#pragma once
#include "engine/Json/EnumNames.h"

#include <cstdint>

namespace GamePlay::GameModes::Endless {

// The difficulty of an endless run; its names are the keys of the saved records and of the
// difficulty texts.
enum class GameDifficultyType : std::int32_t {
    Easy = 0,
    Middle = 1,
    Hard = 2,
};

inline constexpr GameDifficultyType ALL_GAME_DIFFICULTY_TYPES[] = {GameDifficultyType::Easy, GameDifficultyType::Middle,
                                                                   GameDifficultyType::Hard};

} // namespace GamePlay::GameModes::Endless

template <>
struct Engine::EnumNames<GamePlay::GameModes::Endless::GameDifficultyType> {
    static constexpr EnumEntry<GamePlay::GameModes::Endless::GameDifficultyType> ENTRIES[] = {
        {GamePlay::GameModes::Endless::GameDifficultyType::Easy, "Easy"},
        {GamePlay::GameModes::Endless::GameDifficultyType::Middle, "Middle"},
        {GamePlay::GameModes::Endless::GameDifficultyType::Hard, "Hard"},
    };
};

/*
 * Names the kinds of battle run, with fixed 32-bit values.
 */
#pragma once
#include <cstdint>

namespace GamePlay::GameModes {

enum class GameModeType : std::int32_t {
    Level = 0,
    Endless = 1,
    Tutorial = 2,
};

} // namespace GamePlay::GameModes

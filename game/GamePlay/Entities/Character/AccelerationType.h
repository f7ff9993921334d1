#pragma once

namespace GamePlay::Entities::Character {

// The two sources of extra speed; each keeps one amount, and they add up.
enum class AccelerationType {
    Spell = 1,
    Modificator = 2,
};

// One past the largest type: a table by type has this many entries.
constexpr int ACCELERATION_TYPES = 3;

} // namespace GamePlay::Entities::Character

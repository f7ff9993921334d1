#pragma once
#include <cstdint>

namespace Engine {

// The game's one source of gameplay randomness (not for secrets: see RandomBytes). Seeded from
// the system at start-up; tests seed it for a repeatable run.
//   int lane = Random::Range(0, 3);          // 0, 1 or 2: the upper bound is excluded
//   float delay = Random::Range(0.5f, 1.0f); // both ends can come out
class Random {
public:
    // A whole number in [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive);
    // A float in [min, maxInclusive], both ends included.
    static float Range(float min, float maxInclusive);
    // A float in [0, 1], both ends included.
    static float Value();
    static void Seed(std::uint32_t seed);
};

} // namespace Engine

#pragma once
#include <cstdint>

namespace Engine {

// The one source of gameplay randomness (not for secrets: see RandomBytes). Seeded from the
// system on first use; tests seed it for a repeatable run. Not thread-safe: draw from the frame
// loop's thread.
//   int lane = Random::Range(0, 3);          // 0, 1 or 2: the upper bound is excluded
//   float delay = Random::Range(0.5f, 1.0f); // both ends can come out
class Random {
public:
    /// A whole number in [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive);
    /// A float in [min, maxInclusive], both ends included (also when given the wrong way round).
    static float Range(float min, float maxInclusive);
    /// A float in [0, 1], both ends included.
    static float Value();
    /// Restarts the sequence from `seed`: the same seed gives the same draws.
    static void Seed(std::uint32_t seed);
};

} // namespace Engine

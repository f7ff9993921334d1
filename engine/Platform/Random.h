#pragma once
#include "engine/Platform/RandomStream.h"

#include <cstdint>

namespace Engine {

// The game's random draws (not for secrets: see RandomBytes). Seeded from the system on first
// use; tests seed it for a repeatable run. Not thread-safe: draw from the frame loop's thread.
//   int lane = Random::Range(0, 3);          // 0, 1 or 2: the upper bound is excluded
//   float delay = Random::Range(0.5f, 1.0f); // both ends can come out
// Two streams: the gameplay one (what the static draws use) and the look one, for draws that
// only change how things look (props, turns). However many look draws a scene makes, the
// gameplay sequence of a seed stays the same.
class Random {
public:
    /// A whole number in [min, maxExclusive) from the gameplay stream; min when the range is empty.
    static int Range(int min, int maxExclusive);
    /// A float in [min, maxInclusive] from the gameplay stream, both ends included (also when
    /// given the wrong way round).
    static float Range(float min, float maxInclusive);
    /// A float in [0, 1] from the gameplay stream, both ends included.
    static float Value();
    /// Restarts both streams from `seed`: the same seed gives the same draws.
    static void Seed(std::uint32_t seed);

    /// The gameplay stream.
    static RandomStream& Gameplay();
    /// The stream of draws that change only how things look.
    static RandomStream& Look();
};

} // namespace Engine

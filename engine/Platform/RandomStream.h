#pragma once
#include <cstdint>
#include <random>

namespace Engine {

/// One sequence of random draws (not for secrets: see RandomBytes). `Random` holds the game's
/// streams; a stream of its own keeps one kind of draw from shifting another's sequence.
/// Not thread-safe: draw from the frame loop's thread.
class RandomStream {
public:
    /// Seeded from the system.
    RandomStream();
    /// Seeded with `seed`: the same seed gives the same draws.
    explicit RandomStream(std::uint32_t seed);

    /// A whole number in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    /// A float in [min, maxInclusive], both ends included (also when given the wrong way round).
    float Range(float min, float maxInclusive);
    /// A float in [0, 1], both ends included.
    float Value();
    /// Restarts the sequence from `seed`.
    void Seed(std::uint32_t seed);

private:
    std::mt19937 _generator;
};

} // namespace Engine

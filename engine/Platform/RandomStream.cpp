#include "engine/Platform/RandomStream.h"

#include <algorithm>

namespace Engine {

RandomStream::RandomStream() : _generator(std::random_device{}()) {}

RandomStream::RandomStream(std::uint32_t seed) : _generator(seed) {}

int RandomStream::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    std::uniform_int_distribution<std::int64_t> distribution(min, static_cast<std::int64_t>(maxExclusive) - 1);
    return static_cast<int>(distribution(_generator));
}

float RandomStream::Range(float min, float maxInclusive) {
    float value = min + (maxInclusive - min) * Value();
    // Rounding must not step outside the ends, whichever way round they are given.
    return std::clamp(value, std::min(min, maxInclusive), std::max(min, maxInclusive));
}

float RandomStream::Value() {
    // Dividing by the largest draw (not by one past it) lets 1 itself come out.
    constexpr double LARGEST = static_cast<double>(std::mt19937::max());
    return static_cast<float>(static_cast<double>(_generator()) / LARGEST);
}

void RandomStream::Seed(std::uint32_t seed) { _generator.seed(seed); }

} // namespace Engine

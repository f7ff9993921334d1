#include "engine/Platform/Random.h"

#include <algorithm>
#include <limits>
#include <random>

namespace Engine {

namespace {

std::mt19937& Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

} // namespace

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    std::uniform_int_distribution<std::int64_t> distribution(min, static_cast<std::int64_t>(maxExclusive) - 1);
    return static_cast<int>(distribution(Generator()));
}

float Random::Range(float min, float maxInclusive) {
    float value = min + (maxInclusive - min) * Value();
    // Rounding must not step outside the ends, whichever way round they are given.
    return std::clamp(value, std::min(min, maxInclusive), std::max(min, maxInclusive));
}

float Random::Value() {
    // Dividing by the largest draw (not by one past it) lets 1 itself come out.
    constexpr double LARGEST = static_cast<double>(std::mt19937::max());
    return static_cast<float>(static_cast<double>(Generator()()) / LARGEST);
}

void Random::Seed(std::uint32_t seed) { Generator().seed(seed); }

} // namespace Engine

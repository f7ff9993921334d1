#include "engine/Platform/Random.h"

namespace Engine {

namespace {
// Seeding the look stream apart from the gameplay one keeps the two sequences unrelated.
constexpr std::uint32_t LOOK_SEED_OFFSET = 0x9E3779B9u;
} // namespace

RandomStream& Random::Gameplay() {
    static RandomStream stream;
    return stream;
}

RandomStream& Random::Look() {
    static RandomStream stream;
    return stream;
}

int Random::Range(int min, int maxExclusive) { return Gameplay().Range(min, maxExclusive); }

float Random::Range(float min, float maxInclusive) { return Gameplay().Range(min, maxInclusive); }

float Random::Value() { return Gameplay().Value(); }

void Random::Seed(std::uint32_t seed) {
    Gameplay().Seed(seed);
    Look().Seed(seed + LOOK_SEED_OFFSET);
}

} // namespace Engine

/*
 * Draws a fresh set of star scores for a run, one per configured range, with each range's upper
 * bound left out.
 */
#include "GamePlay/GameModes/Endless/EndlessConfig.h"

#include "engine/Platform/Random.h"

namespace GamePlay::GameModes::Endless {

std::vector<int> EndlessConfig::GetRandomScoresToStar() const {
    std::vector<int> scores;
    scores.reserve(_scoresToStar.size());
    for (const glm::ivec2& range : _scoresToStar) scores.push_back(Engine::Random::Range(range.x, range.y));
    return scores;
}

} // namespace GamePlay::GameModes::Endless

#pragma once
#include "GamePlay/GameModes/Endless/EnemyGroups.h"
#include "GamePlay/GameModes/Endless/GameDifficultyType.h"
#include "Services/Currency/CurrencyType.h"
#include "Services/FloatCurve.h"
#include "Services/TypeValueDataService.h"

#include <glm/vec2.hpp>

#include <vector>

namespace GamePlay::GameModes::Endless {

// One difficulty of the endless runs as content: when it opens, how distance scores and pays,
// where its stars lie, and every parameter of its room and enemy generator.
class EndlessConfig {
public:
    static constexpr float DEFAULT_SCORE_BY_1_SCALE = 0.0222f;
    static constexpr float DEFAULT_START_MULTIPLE_DANGEROUS_ROOMS_CHANCE = 25.0f;
    static constexpr float DEFAULT_MAX_MULTIPLE_DANGEROUS_ROOMS_CHANCE = 60.0f;
    static constexpr float DEFAULT_INCREASE_APPEARANCE_DANGEROUS_ROOM_PROBABILITY = 5.0f;
    static constexpr int DEFAULT_STAR_COUNT = 3;

    Endless::GameDifficultyType GameDifficultyType = Endless::GameDifficultyType::Easy;
    // Offered once this many campaign levels are open.
    int CountCompletedLevelToUnlock = 0;
    // Score per world unit of distance from the start point.
    float ScoreBy1Scale = DEFAULT_SCORE_BY_1_SCALE;
    // Per currency: x = the score unit, y = the amount paid per unit.
    std::vector<Services::TypeValueDataService<Services::Currency::CurrencyType, glm::ivec2>> RewardsByScore;
    float StartRewardsMultiplier = 0;
    // The multiplier grows by y for every x points of score.
    glm::vec2 MultiplierIncrease{0.0f, 0.0f};
    // Percent chance that a dangerous room follows a dangerous room, at the start and at most.
    float StartMultipleDangerousRoomsChance = DEFAULT_START_MULTIPLE_DANGEROUS_ROOMS_CHANCE;
    float MaxMultipleDangerousRoomsChance = DEFAULT_MAX_MULTIPLE_DANGEROUS_ROOMS_CHANCE;
    // At the current longest allowed run of dangerous rooms: how many must be placed before the
    // chance and the run grow.
    Services::FloatCurve CountSpawnedDangerousRoomForMultiple;
    // Percentage points added to the chance at each growth.
    float IncreaseAppearanceDangerousRoomProbability = DEFAULT_INCREASE_APPEARANCE_DANGEROUS_ROOM_PROBABILITY;
    // A dangerous room's enemy budget at its dangerous-room index.
    Services::FloatCurve CurrencyForBuyEnemies;
    // x = from which dangerous-room index, y = how many enemy variants a room draws; the first
    // entry in list order whose x is reached applies.
    std::vector<glm::ivec2> CountEnemiesVariantInRoom;
    std::vector<EnemyGroups> Enemies;

    // One random score per star range (x to y - 1), in range order, unsorted.
    std::vector<int> GetRandomScoresToStar() const;
    const std::vector<glm::ivec2>& ScoresToStar() const { return _scoresToStar; }
    void SetScoresToStar(std::vector<glm::ivec2> ranges) { _scoresToStar = std::move(ranges); }

private:
    std::vector<glm::ivec2> _scoresToStar = std::vector<glm::ivec2>(DEFAULT_STAR_COUNT, glm::ivec2{0, 0});
};

} // namespace GamePlay::GameModes::Endless

#pragma once
#include "GamePlay/Rewards/RewardResult.h"

#include "engine/Core/Event.h"

#include <glm/vec2.hpp>

#include <optional>

namespace Services::Currency {
class CurrencyService;
}

namespace GamePlay::GameModes::Endless {

class EndlessConfig;

// What an endless attempt pays: the score rewards, scaled by a multiplier that grows with the
// score, and the stars the run caught, which also come off the day's allowance. Keeps the totals
// of the last attempt for the result popup.
class EndlessRewards {
public:
    EndlessRewards(Services::Currency::CurrencyService& currencyService, int availableStars);

    // The allowance after an attempt took its caught stars off it.
    Engine::Event<int> OnStarsUpdated;

    // A battle starts: the Star balance is noted, to count the stars it catches.
    void Initialize();
    // Pays the attempt's score rewards from `config` (none without one), then counts the caught
    // stars and lowers the allowance by them, never below 0.
    void AwardRewards(const EndlessConfig* config, int score);
    int AvailableStars() const { return _availableStars; }
    // The daily refill sets the copy without announcing it: the service has done so.
    void SetAvailableStars(int stars) { _availableStars = stars; }
    // The totals of the last attempt, or none before the first.
    const std::optional<Rewards::RewardResult>& GetRewardResult() const { return _rewardResult; }

    // StartRewardsMultiplier + y × (score / x) of MultiplierIncrease, in single precision; a step
    // x of 0 adds nothing.
    static float Multiplier(float startMultiplier, glm::vec2 increase, float score);
    // multiplier × ((score / u) × a) for the entry (u, a), rounded to the nearest whole number
    // with ties to even; a unit of 0 pays 0, and so does an amount that is not finite, below 0 or
    // beyond an int (logged). The caller pays only entries whose unit the score reaches.
    static int ScoreReward(float score, float multiplier, glm::ivec2 unitAndAmount);

private:
    void PayScoreRewards(const EndlessConfig& config, float score);
    void CountCaughtStars();
    int StarBalance();

    Services::Currency::CurrencyService& _currencyService;
    int _availableStars;
    int _startStarsCount = 0;
    std::optional<Rewards::RewardResult> _rewardResult;
};

} // namespace GamePlay::GameModes::Endless

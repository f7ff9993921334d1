#pragma once
#include "GamePlay/GameModes/Levels/LevelData.h"
#include "GamePlay/Rewards/RewardResult.h"

#include <optional>
#include <vector>

namespace Services::Currency {
class CurrencyService;
}

namespace GamePlay::GameModes::Levels {

class LevelCollection;

// Pays a won or lost level into the wallets and keeps the totals of the last award for the
// result popup. Works on the levels manager's own progress list.
class LevelRewards {
public:
    LevelRewards(Services::Currency::CurrencyService& currencyService, const LevelCollection& levelCollection,
                 std::vector<LevelData>& levels, int maxStars);

    // A win of level `levelIndex` + 1 in `time` seconds: the rewards (whole on the first win,
    // divided after it) and the stars beaten beyond the stored count. Clears the first-win flag.
    void AwardCompleteLevelRewards(int levelIndex, float time);
    // A loss with `progress` (0 to 1) of the way made: each reward divided by the lose divisor,
    // times the progress, rounded to the nearest whole number (ties to even).
    void AwardLoseRewards(int levelIndex, float progress);

    // The totals of the last award, or none before the first.
    const std::optional<Rewards::RewardResult>& GetRewardResult() const { return _rewardResult; }

    // How many of `thresholds` `time` beats (strictly faster).
    static int StarsCount(const std::vector<float>& thresholds, float time);
    // `value` / `divisor` truncated toward zero; 0 for a divisor of 0, and kept in an int's range.
    static int DivideReward(int value, int divisor);
    // `value` × `share` in single precision, rounded to the nearest whole number with ties to even
    // and kept in an int's range (a share that is not a number pays 0).
    static int ScaleReward(int value, float share);

private:
    void AwardStarsReward(LevelData& level, const std::vector<float>& thresholds, float time);
    void Credit(Services::Currency::CurrencyType type, int amount);

    Services::Currency::CurrencyService& _currencyService;
    const LevelCollection& _levelCollection;
    std::vector<LevelData>& _levels;
    int _maxStars;
    std::optional<Rewards::RewardResult> _rewardResult;
};

} // namespace GamePlay::GameModes::Levels

#pragma once
#include "GamePlay/GameModes/Levels/LevelData.h"
#include "GamePlay/Rewards/RewardResult.h"

#include <optional>
#include <string>
#include <vector>

namespace Services::Currency {
class CurrencyService;
}

namespace GamePlay::GameModes::Levels {

class LevelCollection;

// Works out what a won or lost level pays, keeps the totals of the last award for the result
// popup, and pays it into the wallets. Reads the levels manager's own progress list.
class LevelRewards {
public:
    // One amount for one wallet.
    struct Credit {
        Services::Currency::CurrencyType Type;
        int Amount;
    };

    LevelRewards(Services::Currency::CurrencyService& currencyService, const LevelCollection& levelCollection,
                 std::vector<LevelData>& levels, int maxStars);

    // A win of level `levelIndex` + 1 in `time` seconds, from the level's entry as it stands
    // before the win: the rewards (whole on the first win, divided after it) and the stars beaten
    // beyond the stored count. Makes the award's totals; pays and changes nothing.
    std::vector<Credit> CompleteLevelRewards(int levelIndex, float time);
    // A loss with `progress` (0 to 1) of the way made: each reward divided by the lose divisor,
    // times the progress, rounded to the nearest whole number (ties to even). Makes the award's
    // totals; pays nothing.
    std::vector<Credit> LoseRewards(int levelIndex, float progress);
    // Credits each amount to its wallet. A wallet that refuses one (its save fails, or the balance
    // would pass its limit) keeps its balance and the others are still paid; the result says
    // what was not paid and why, and is empty when everything was.
    std::string Pay(const std::vector<Credit>& credits);
    // "100 Coin, 2 Star", or "nothing" when no amount is above 0.
    static std::string Describe(const std::vector<Credit>& credits);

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
    void StarsReward(const LevelData& level, const std::vector<float>& thresholds, float time,
                     std::vector<Credit>& credits);

    Services::Currency::CurrencyService& _currencyService;
    const LevelCollection& _levelCollection;
    std::vector<LevelData>& _levels;
    int _maxStars;
    std::optional<Rewards::RewardResult> _rewardResult;
};

} // namespace GamePlay::GameModes::Levels

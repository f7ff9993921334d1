#pragma once
#include "GamePlay/Rewards/RewardResult.h"

#include <optional>

namespace Services::Currency {
class CurrencyService;
}
namespace GamePlay::GameModes::Tutorial {
class TutorialConfig;
}

namespace Tutorial {

class TutorialData;

// What the first run's win pays: the configuration's rewards at full value, and the star
// thresholds beaten beyond the record's count. Keeps the totals of the last award for the
// result popup. Works on the tutorial service's own record.
class TutorialRewards {
public:
    TutorialRewards(Services::Currency::CurrencyService& currencyService,
                    const GamePlay::GameModes::Tutorial::TutorialConfig& tutorialConfig, TutorialData& tutorialData);

    // A win in `time` seconds: pays the rewards, then the stars beaten beyond the record's count
    // (only while that count is below the most the first run pays), and raises the record's
    // count. Saves nothing: the state change that follows the win saves the record. A wallet that
    // refuses a payment (its save fails) keeps its balance, the rest is still paid, and one error
    // line names what was not paid.
    void AwardCompleteLevelRewards(float time);
    // The totals of the last award, or none before the first.
    const std::optional<GamePlay::Rewards::RewardResult>& GetRewardResult() const { return _rewardResult; }

private:
    void Pay(Services::Currency::CurrencyType type, int amount);
    void AwardStars(float time);

    Services::Currency::CurrencyService& _currencyService;
    const GamePlay::GameModes::Tutorial::TutorialConfig& _tutorialConfig;
    TutorialData& _tutorialData;
    int _maxStars;
    std::optional<GamePlay::Rewards::RewardResult> _rewardResult;
};

} // namespace Tutorial

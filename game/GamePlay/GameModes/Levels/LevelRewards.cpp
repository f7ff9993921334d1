/*
 * Turns a level's configured rewards into a list of credits and, as a separate step, pays such a
 * list into the wallets. The two calculating methods restart the stored totals and fill them
 * alongside the credits, while Pay touches only the wallets. A win has to be calculated before the
 * level's entry is updated, because the first-win flag and the stored star count decide the
 * amounts. The caller can therefore save progress between calculating and paying.
 */
#include "GamePlay/GameModes/Levels/LevelRewards.h"

#include "GamePlay/GameModes/Levels/LevelCollection.h"
#include "Services/Currency/CurrencyService.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>

namespace GamePlay::GameModes::Levels {

using Services::Currency::CurrencyType;

namespace {

constexpr std::int64_t INT_LOW = std::numeric_limits<int>::min();
constexpr std::int64_t INT_HIGH = std::numeric_limits<int>::max();

} // namespace

LevelRewards::LevelRewards(Services::Currency::CurrencyService& currencyService, const LevelCollection& levelCollection,
                           std::vector<LevelData>& levels, int maxStars)
    : _currencyService(currencyService), _levelCollection(levelCollection), _levels(levels), _maxStars(maxStars) {}

int LevelRewards::StarsCount(const std::vector<float>& thresholds, float time) {
    int beaten = 0;
    // Each threshold is tested on its own, so their order does not matter. With 60, 45 and 30, a
    // time of 45 beats only the first, as an equal time does not count.
    for (float threshold : thresholds) beaten += time < threshold ? 1 : 0;
    return beaten;
}

int LevelRewards::DivideReward(int value, int divisor) {
    if (divisor == 0) return 0;
    // In 64 bits: the one quotient that leaves an int (the lowest int by -1) is then kept at the top.
    std::int64_t quotient = static_cast<std::int64_t>(value) / divisor;
    return static_cast<int>(std::clamp(quotient, INT_LOW, INT_HIGH));
}

// A value of 33 at a share of 0.5 gives 16.5 and pays 16, while 35 gives 17.5 and pays 18.
int LevelRewards::ScaleReward(int value, float share) {
    // Single precision, as rewards are computed; the default rounding mode rounds ties to even.
    const float scaled = static_cast<float>(value) * share;
    if (std::isnan(scaled)) return 0;
    const float rounded = std::nearbyint(scaled);
    // The highest int becomes 2147483648 as a float, one above the int range, so equality has to
    // be caught here too or the cast below would overflow.
    if (rounded >= static_cast<float>(INT_HIGH)) return static_cast<int>(INT_HIGH);
    if (rounded <= static_cast<float>(INT_LOW)) return static_cast<int>(INT_LOW);
    return static_cast<int>(rounded);
}

std::vector<LevelRewards::Credit> LevelRewards::CompleteLevelRewards(int levelIndex, float time) {
    _rewardResult.emplace();
    const LevelData& level = _levels.at(levelIndex);
    const LevelConfig& config = _levelCollection.GetCurrentLevelConfig(levelIndex + 1);
    // A reward of 100 pays 100 on the first win and, with a divisor of 3, 33 on later ones.
    const int divisor = level.IsFirstWin() ? 1 : config.DivisorAfterFirstWin;
    std::vector<Credit> credits;
    for (const auto& reward : config.Rewards) {
        const int amount = DivideReward(reward.Value(), divisor);
        credits.push_back({reward.Type(), amount});
        _rewardResult->UpdateReward(reward.Type(), amount);
    }
    StarsReward(level, config.TimeForStar, time, credits);
    return credits;
}

void LevelRewards::StarsReward(const LevelData& level, const std::vector<float>& thresholds, float time,
                               std::vector<Credit>& credits) {
    // With the maximum already stored, the totals get no star entry either.
    if (level.StarCount() >= _maxStars) return;
    const int beaten = StarsCount(thresholds, time);
    // With 1 star stored and 3 beaten, 2 are credited; a worse run than the stored one gives a
    // negative number and no credit.
    const int earned = beaten - level.StarCount();
    if (earned > 0) credits.push_back({CurrencyType::Star, earned});
    // The popup shows the run's own stars, not only the ones paid.
    _rewardResult->UpdateReward(CurrencyType::Star, beaten);
}

std::vector<LevelRewards::Credit> LevelRewards::LoseRewards(int levelIndex, float progress) {
    _rewardResult.emplace();
    const LevelConfig& config = _levelCollection.GetCurrentLevelConfig(levelIndex + 1);
    std::vector<Credit> credits;
    for (const auto& reward : config.Rewards) {
        // The division truncates before the progress is applied: 100 with a divisor of 3 and half
        // the way made gives 33, then 16.5, then 16.
        const int amount = ScaleReward(DivideReward(reward.Value(), _levelCollection.LoseLevelDivisor), progress);
        credits.push_back({reward.Type(), amount});
        _rewardResult->UpdateReward(reward.Type(), amount);
    }
    return credits;
}

std::string LevelRewards::Describe(const std::vector<Credit>& credits) {
    std::string text;
    for (const Credit& credit : credits) {
        if (credit.Amount == 0) continue;
        if (!text.empty()) text += ", ";
        text += fmt::format("{} {}", credit.Amount, Services::Currency::CurrencyTypeName(credit.Type));
    }
    return text.empty() ? "nothing" : text;
}

std::string LevelRewards::Pay(const std::vector<Credit>& credits) {
    std::string unpaid;
    for (const Credit& credit : credits) {
        // Nothing to pay: not worth a write of the wallets' record.
        if (credit.Amount == 0) continue;
        // The try block sits inside the loop so that one failing wallet does not stop the credits
        // after it.
        try {
            _currencyService.GetCurrencyByType(credit.Type).EarnCurrency(credit.Amount);
        } catch (const std::exception& error) {
            if (!unpaid.empty()) unpaid += "; ";
            unpaid += fmt::format("{} {} ({})", credit.Amount, Services::Currency::CurrencyTypeName(credit.Type),
                                  error.what());
        }
    }
    return unpaid;
}

} // namespace GamePlay::GameModes::Levels

/*
 * Turns the end of an endless attempt into currency and a result to show. Initialize snapshots the
 * Star balance, so it has to run before the battle can earn stars; AwardRewards then starts a
 * fresh result, pays the score rewards through the currency service, and takes the balance gained
 * since the snapshot as the stars caught. Both steps write to the same result, and the second one
 * also lowers the allowance and announces it.
 */
#include "GamePlay/GameModes/Endless/EndlessRewards.h"

#include "GamePlay/GameModes/Endless/EndlessConfig.h"
#include "Services/Currency/CurrencyService.h"

#include "engine/Core/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>

namespace GamePlay::GameModes::Endless {

using Services::Currency::CurrencyType;

namespace {

// A divisor of 0 gives 0, as every division of rewards does.
float Quotient(float value, float divisor) { return divisor == 0 ? 0.0f : value / divisor; }

} // namespace

EndlessRewards::EndlessRewards(Services::Currency::CurrencyService& currencyService, int availableStars)
    : _currencyService(currencyService), _availableStars(availableStars) {}

void EndlessRewards::Initialize() { _startStarsCount = StarBalance(); }

int EndlessRewards::StarBalance() { return _currencyService.GetCurrencyByType(CurrencyType::Star).Currency(); }

float EndlessRewards::Multiplier(float startMultiplier, glm::vec2 increase, float score) {
    // With a start of 1, an increase of (100, 0.5) and a score of 250, this is 1 + 0.5 × 2.5 =
    // 2.25; partial steps count.
    return startMultiplier + increase.y * Quotient(score, increase.x);
}

int EndlessRewards::ScoreReward(float score, float multiplier, glm::ivec2 unitAndAmount) {
    // Continuing with score 250 and multiplier 2.25, an entry of (100, 10) gives 2.25 × (2.5 × 10)
    // = 56.25, which pays 56.
    const float amount = multiplier * (Quotient(score, static_cast<float>(unitAndAmount.x)) * static_cast<float>(unitAndAmount.y));
    // The default rounding mode rounds ties to even.
    const float rounded = std::nearbyint(amount);
    // The int maximum becomes 2^31 as a float, so >= also stops that value, whose cast to int
    // would be undefined.
    if (!std::isfinite(rounded) || rounded < 0 || rounded >= static_cast<float>(std::numeric_limits<int>::max())) {
        Engine::Log::Warning(fmt::format("An endless score reward of {} (score {}, multiplier {}, {} per {}) cannot be "
                                         "paid: it pays 0",
                                         amount, score, multiplier, unitAndAmount.y, unitAndAmount.x));
        return 0;
    }
    return static_cast<int>(rounded);
}

void EndlessRewards::AwardRewards(const EndlessConfig* config, int score) {
    // Drops the previous attempt's totals, and must come first because both steps below
    // dereference the result.
    _rewardResult.emplace();
    if (config) {
        PayScoreRewards(*config, static_cast<float>(score));
    } else {
        Engine::Log::Error("The endless attempt has no config of its difficulty: its score pays nothing");
    }
    CountCaughtStars();
}

void EndlessRewards::PayScoreRewards(const EndlessConfig& config, float score) {
    const float multiplier = Multiplier(config.StartRewardsMultiplier, config.MultiplierIncrease, score);
    for (const auto& reward : config.RewardsByScore) {
        // The unit is also the threshold: with a unit of 100, a score of 99 pays nothing rather
        // than a fraction.
        if (score < static_cast<float>(reward.Value().x)) continue;
        const int amount = ScoreReward(score, multiplier, reward.Value());
        _rewardResult->UpdateReward(reward.Type(), amount);
        // Nothing to pay: not worth a write of the wallets' record.
        if (amount == 0) continue;
        // Caught per reward, so one failed payment stops neither the later rewards nor the star
        // count.
        try {
            _currencyService.GetCurrencyByType(reward.Type()).EarnCurrency(amount);
        } catch (const std::exception& error) {
            Engine::Log::Error(fmt::format("The endless reward of {} {} could not be paid ({}); the rest is paid", amount,
                                           Services::Currency::CurrencyTypeName(reward.Type()), error.what()));
        }
    }
}

void EndlessRewards::CountCaughtStars() {
    const int caught = StarBalance() - _startStarsCount;
    // In 64 bits: a balance far from the snapshot must not wrap the allowance.
    const std::int64_t left = static_cast<std::int64_t>(_availableStars) - caught;
    // An allowance of 3 with 5 stars caught ends at 0.
    _availableStars = static_cast<int>(std::clamp<std::int64_t>(left, 0, std::numeric_limits<int>::max()));
    _rewardResult->UpdateReward(CurrencyType::Star, caught);
    OnStarsUpdated.Invoke(_availableStars);
}

} // namespace GamePlay::GameModes::Endless

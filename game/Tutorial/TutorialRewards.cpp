/*
 * Pays out a won first run: AwardCompleteLevelRewards credits the configured rewards one by one,
 * then hands the time to AwardStars for the star share. Both credit wallets through Pay and note
 * the same amounts in _rewardResult, which has to be emplaced first because AwardStars writes to
 * it unchecked.
 */
#include "Tutorial/TutorialRewards.h"

#include "GamePlay/GameModes/Levels/LevelRewards.h"
#include "GamePlay/GameModes/Tutorial/TutorialConfig.h"
#include "Services/Currency/CurrencyService.h"
#include "Tutorial/TutorialData.h"

#include "engine/Core/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>

namespace Tutorial {

using Services::Currency::CurrencyType;

TutorialRewards::TutorialRewards(Services::Currency::CurrencyService& currencyService,
                                 const GamePlay::GameModes::Tutorial::TutorialConfig& tutorialConfig,
                                 TutorialData& tutorialData)
    : _currencyService(currencyService), _tutorialConfig(tutorialConfig), _tutorialData(tutorialData),
      _maxStars(tutorialConfig.MaxStarsByTutorial) {}

void TutorialRewards::AwardCompleteLevelRewards(float time) {
    _rewardResult.emplace();
    for (const auto& reward : _tutorialConfig.Rewards) {
        Pay(reward.Type(), reward.Value());
        _rewardResult->UpdateReward(reward.Type(), reward.Value());
    }
    AwardStars(time);
}

void TutorialRewards::AwardStars(float time) {
    const int beaten = GamePlay::GameModes::Levels::LevelRewards::StarsCount(_tutorialConfig.TimeForStar, time);
    // With 1 star on record and 3 beaten, 2 are paid; with 2 on record and 1 beaten, the
    // difference of -1 becomes 0 and Pay returns at once.
    if (_tutorialData.StarCount() < _maxStars) {
        // A count above what this run beat takes nothing back.
        const int earned = std::max(beaten - _tutorialData.StarCount(), 0);
        Pay(CurrencyType::Star, earned);
        _rewardResult->UpdateReward(CurrencyType::Star, earned);
    }
    // Comes after the payment, which needs the old count to work out the difference.
    _tutorialData.UpdateStarCount(beaten);
}

void TutorialRewards::Pay(CurrencyType type, int amount) {
    // Nothing to pay: not worth a write of the wallets' record.
    if (amount == 0) return;
    // Caught per payment, so an exception from one wallet does not end the caller's loop over the
    // rewards.
    try {
        _currencyService.GetCurrencyByType(type).EarnCurrency(amount);
    } catch (const std::exception& error) {
        Engine::Log::Error(fmt::format("The first run's reward of {} {} could not be paid ({}), and is not paid later",
                                       amount, Services::Currency::CurrencyTypeName(type), error.what()));
    }
}

} // namespace Tutorial

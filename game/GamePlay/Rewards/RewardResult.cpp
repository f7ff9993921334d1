/*
 * Sums amounts per currency; operator[] starts a missing total at zero.
 */
#include "GamePlay/Rewards/RewardResult.h"

namespace GamePlay::Rewards {

void RewardResult::UpdateReward(Services::Currency::CurrencyType currencyType, int amount) {
    Rewards[currencyType] += amount;
}

} // namespace GamePlay::Rewards

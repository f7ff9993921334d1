#pragma once
#include "Services/Currency/CurrencyType.h"

#include <map>

namespace GamePlay::Rewards {

// The currency totals of one award, as the result popup shows them.
class RewardResult {
public:
    std::map<Services::Currency::CurrencyType, int> Rewards;

    // Adds `amount` to the currency's total, starting it when it has none yet.
    void UpdateReward(Services::Currency::CurrencyType currencyType, int amount);
};

} // namespace GamePlay::Rewards

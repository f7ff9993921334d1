#pragma once
#include "Services/Currency/CurrencyType.h"

namespace GamePlay::Entities::Character {

// What a caught pickup credits.
class ICatchHandler {
public:
    virtual ~ICatchHandler() = default;
    virtual void EarnCurrency(Services::Currency::CurrencyType type, int value) = 0;
};

} // namespace GamePlay::Entities::Character

#pragma once
#include "Services/Currency/CurrencyType.h"

#include "engine/Core/Event.h"

namespace Services::Currency {

// One wallet. No bound is enforced on the balance.
class IBank {
public:
    virtual ~IBank() = default;
    // The new balance, after every change.
    Engine::Event<int> OnCurrencyChanged;
    // A refused spend: the currency and the missing amount.
    Engine::Event<CurrencyType, int> OnNotEnough;

    virtual int Currency() const = 0;
    virtual void SetCurrency(int value) = 0;
    virtual void EarnCurrency(int value) = 0;
    // False, with `OnNotEnough`, when the balance is short; the balance is then unchanged.
    virtual bool SpendCurrency(int value) = 0;
};

} // namespace Services::Currency

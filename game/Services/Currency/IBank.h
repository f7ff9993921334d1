#pragma once
#include "Services/Currency/CurrencyType.h"

#include "engine/Core/Event.h"

namespace Services::Currency {

// One wallet. No bound is set on the balance beyond an int's range. A change is saved before the
// wallet takes it: when the save fails, SetCurrency, EarnCurrency and SpendCurrency throw and the
// balance stays what was saved; a change past an int's range throws std::overflow_error.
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

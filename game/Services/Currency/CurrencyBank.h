#pragma once
#include "Services/Currency/IBank.h"

#include <functional>

namespace Services::Currency {

// One wallet. No bound is set on the balance beyond what an int holds.
class CurrencyBank : public IBank {
public:
    // Keeps a new balance (writes it to the save) before the wallet takes it; throwing refuses
    // the change.
    using Saver = std::function<void(Currency::CurrencyType type, int balance)>;

    CurrencyBank(Currency::CurrencyType type, int currency, Saver saver = {});

    // Which currency this wallet holds.
    Currency::CurrencyType CurrencyType() const { return _currencyType; }
    int Currency() const override { return _currency; }
    void SetCurrency(int value) override;
    // Throws std::overflow_error, changing nothing, when the balance would leave an int's range.
    void EarnCurrency(int value) override;
    bool SpendCurrency(int value) override;

private:
    // Saves first, so that a failed save leaves the balance as the file holds it.
    void Change(int balance);

    Currency::CurrencyType _currencyType;
    int _currency;
    Saver _saver;
};

} // namespace Services::Currency

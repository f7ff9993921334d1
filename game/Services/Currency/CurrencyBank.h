#pragma once
#include "Services/Currency/IBank.h"

namespace Services::Currency {

class CurrencyBank : public IBank {
public:
    CurrencyBank(CurrencyType type, int currency);

    CurrencyType Type() const { return _currencyType; }
    int Currency() const override { return _currency; }
    void SetCurrency(int value) override;
    void EarnCurrency(int value) override;
    bool SpendCurrency(int value) override;

private:
    CurrencyType _currencyType;
    int _currency;
};

} // namespace Services::Currency

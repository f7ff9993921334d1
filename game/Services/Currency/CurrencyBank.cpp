#include "Services/Currency/CurrencyBank.h"

#include "engine/Core/Log.h"

namespace Services::Currency {

CurrencyBank::CurrencyBank(CurrencyType type, int currency) : _currencyType(type), _currency(currency) {}

void CurrencyBank::SetCurrency(int value) {
    _currency = value;
    OnCurrencyChanged.Invoke(_currency);
}

void CurrencyBank::EarnCurrency(int value) {
    _currency += value;
    OnCurrencyChanged.Invoke(_currency);
}

bool CurrencyBank::SpendCurrency(int value) {
    if (_currency < value) {
        OnNotEnough.Invoke(_currencyType, value - _currency);
        // Read after the handlers ran, as they may have changed the balance.
        Engine::Log::InfoFormat("Not Enough: {0} {1}", value - _currency, CurrencyTypeName(_currencyType));
        return false;
    }
    _currency -= value;
    OnCurrencyChanged.Invoke(_currency);
    return true;
}

} // namespace Services::Currency

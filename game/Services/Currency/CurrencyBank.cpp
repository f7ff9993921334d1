/*
 * Holds one balance and sends its changes through Change, which saves, then stores, then notifies.
 * Earning and spending work the result out as a long long and narrow it with InRange, so an
 * overflow throws before anything is saved or announced.
 */
#include "Services/Currency/CurrencyBank.h"

#include "engine/Core/Log.h"

#include <fmt/format.h>

#include <stdexcept>
#include <utility>

namespace Services::Currency {

namespace {

// An amount worked out wide, back as an int, or a clear error instead of a wrapped balance.
int InRange(long long result, const char* action, int amount, Currency::CurrencyType type, int balance) {
    if (!std::in_range<int>(result)) {
        throw std::overflow_error(fmt::format("{} {} {} with a balance of {} goes beyond what a balance can hold; "
                                              "nothing changed",
                                              action, amount, CurrencyTypeName(type), balance));
    }
    return static_cast<int>(result);
}

} // namespace

CurrencyBank::CurrencyBank(Currency::CurrencyType type, int currency, Saver saver)
    : _currencyType(type), _currency(currency), _saver(std::move(saver)) {}

void CurrencyBank::Change(int balance) {
    if (_saver) _saver(_currencyType, balance);
    _currency = balance;
    // Comes after the assignment, so a handler that reads Currency() sees the same balance it was
    // passed.
    OnCurrencyChanged.Invoke(_currency);
}

void CurrencyBank::SetCurrency(int value) { Change(value); }

void CurrencyBank::EarnCurrency(int value) {
    Change(InRange(static_cast<long long>(_currency) + value, "Earning", value, _currencyType, _currency));
}

bool CurrencyBank::SpendCurrency(int value) {
    // With a balance of 30 and a value of 50, the handlers get 20 and the caller gets false; a
    // value equal to the balance is allowed and leaves 0.
    if (_currency < value) {
        // The shortfall can itself pass an int's range when the balance is negative: 2147483647
        // against -1 throws here, before any handler runs.
        int missing = InRange(static_cast<long long>(value) - _currency, "Spending", value, _currencyType, _currency);
        OnNotEnough.Invoke(_currencyType, missing);
        // Read after the handlers ran, as they may have changed the balance.
        Engine::Log::InfoFormat("Not Enough: {0} {1}", static_cast<long long>(value) - _currency,
                                CurrencyTypeName(_currencyType));
        return false;
    }
    Change(InRange(static_cast<long long>(_currency) - value, "Spending", value, _currencyType, _currency));
    return true;
}

} // namespace Services::Currency

#include "Services/Currency/CurrencyService.h"

#include "Services/Storage/IStorageService.h"
#include "Services/Storage/StorageConstants.h"

#include <stdexcept>
#include <string>

namespace Services::Currency {

namespace {
using Balances = std::map<std::string, int>;
}

CurrencyService::CurrencyService(Storage::IStorageService& storageService,
                                 UI::Widgets::CurrencyCollection& currencyCollection)
    : _storageService(storageService), _currencyCollection(currencyCollection) {}

void CurrencyService::Init() {
    Balances stored = _storageService.LoadData(Storage::StorageConstants::CURRENCIES, Balances{});
    for (CurrencyType type : ALL_CURRENCY_TYPES) {
        auto found = stored.find(CurrencyTypeName(type));
        auto bank = std::make_unique<CurrencyBank>(type, found == stored.end() ? 0 : found->second);
        // The save comes first, so the file already holds a change when others hear of it.
        bank->OnCurrencyChanged.Subscribe([this, type](int value) { SaveCurrency(type, value); });
        Wallet wallet;
        wallet.Relay = bank->OnNotEnough.Subscribe([this](CurrencyType currency, int missing) { OnNotEnough.Invoke(currency, missing); });
        wallet.Bank = std::move(bank);
        _currencyBanks[type] = std::move(wallet);
    }
}

void CurrencyService::Dispose() {
    for (auto& [type, wallet] : _currencyBanks) wallet.Bank->OnNotEnough.Unsubscribe(wallet.Relay);
}

IBank& CurrencyService::GetCurrencyByType(CurrencyType currencyType) {
    auto found = _currencyBanks.find(currencyType);
    if (found == _currencyBanks.end()) {
        throw std::out_of_range("currencyType: no wallet for currency " + std::to_string(static_cast<int>(currencyType)));
    }
    return *found->second.Bank;
}

void CurrencyService::SaveCurrency(CurrencyType type, int value) {
    // The other entries come from the file, which keeps names this version has no wallet for.
    Balances stored = _storageService.LoadData(Storage::StorageConstants::CURRENCIES, Balances{});
    stored[CurrencyTypeName(type)] = value;
    _storageService.SaveData(Storage::StorageConstants::CURRENCIES, stored);
}

} // namespace Services::Currency

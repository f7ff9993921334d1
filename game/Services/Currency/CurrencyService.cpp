/*
 * Init loads the saved balances and builds one wallet per currency, each with a save callback into
 * SaveCurrency and a relay of its refused spends. From then on a wallet's change calls back here,
 * where the whole record is rewritten from the copy in memory. GetCurrencyByType finds no wallet
 * until Init has run.
 */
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
    _stored = _storageService.LoadDataMended(Storage::StorageConstants::CURRENCIES, Balances{}, MendBalances);
    for (CurrencyType type : ALL_CURRENCY_TYPES) {
        auto found = _stored.find(CurrencyTypeName(type));
        // The save runs inside the change, not as a listener of it: listeners' failures are
        // contained, and a failed save must reach whoever changed the balance.
        auto save = [this](CurrencyType changed, int value) { SaveCurrency(changed, value); };
        // A currency missing from the record starts at 0, and building the wallet saves nothing;
        // its entry appears in the record with the first change.
        auto bank = std::make_unique<CurrencyBank>(type, found == _stored.end() ? 0 : found->second, save);
        Wallet wallet;
        // The relay captures this service, so Dispose has to cut it before the service goes away.
        wallet.Relay = bank->OnNotEnough.Subscribe([this](CurrencyType currency, int missing) { OnNotEnough.Invoke(currency, missing); });
        // Moving the pointer leaves the bank at its address, so the subscription just made on its
        // event stays valid.
        wallet.Bank = std::move(bank);
        _currencyBanks[type] = std::move(wallet);
    }
}

void CurrencyService::MendBalances(Balances& balances, Storage::IStorageService::Mendings& mendings) {
    for (CurrencyType type : ALL_CURRENCY_TYPES) {
        auto found = balances.find(CurrencyTypeName(type));
        // A missing entry is not added, so only values that were really changed are reported as
        // mendings.
        if (found == balances.end() || found->second >= 0) continue;
        mendings.push_back("\"" + found->first + "\" " + std::to_string(found->second) + " raised to 0");
        found->second = 0;
    }
}

void CurrencyService::Dispose() {
    // Only the relays are cut; the wallets stay in the map and can still be looked up and changed.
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
    // From memory, which holds what the file holds: no need to read the record back first.
    Balances record = _stored;
    record[CurrencyTypeName(type)] = value;
    _storageService.SaveData(Storage::StorageConstants::CURRENCIES, record);
    // Reached only when the save did not throw. Changing a copy first keeps a failed value out of
    // memory, where the next save of another currency would otherwise write it.
    _stored = std::move(record);
}

} // namespace Services::Currency

#pragma once
#include "Installers/ILoadingInitialization.h"
#include "Services/Currency/CurrencyBank.h"
#include "Services/Currency/CurrencyType.h"

#include "engine/Container/Disposable.h"
#include "engine/Core/Event.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Services::Storage {
class IStorageService;
}
namespace UI::Widgets {
class CurrencyCollection;
}

namespace Services::Currency {

// The three wallets. Balances are loaded from "Currencies" at start-up (an unreadable record is
// kept aside and the wallets start empty; a negative balance is mended to 0) and every change of any balance rewrites that record
// before the wallet takes it: a change whose save fails throws to whoever made it and leaves the
// balance as the file holds it.
class CurrencyService : public Installers::ILoadingInitialization, public Engine::IDisposable {
public:
    CurrencyService(Storage::IStorageService& storageService, UI::Widgets::CurrencyCollection& currencyCollection);

    // Relay of every wallet's refused spend.
    Engine::Event<CurrencyType, int> OnNotEnough;

    UI::Widgets::CurrencyCollection& CurrencyCollection() const { return _currencyCollection; }

    int Priority() const override { return 1; }
    void Init() override;
    void Dispose() override;

    // Throws std::out_of_range for a type without a wallet.
    IBank& GetCurrencyByType(CurrencyType currencyType);

    // The reader of "Currencies" (see IStorageService::LoadDataMended): a wallet's balance is
    // never below 0 in play; entries under other names have no wallet and stay as they are.
    static void MendBalances(std::map<std::string, int>& balances, std::vector<std::string>& mendings);

private:
    // Writes the record with `value` for `type`; throws, keeping the record as it was, on failure.
    void SaveCurrency(CurrencyType type, int value);

    struct Wallet {
        std::unique_ptr<CurrencyBank> Bank;
        Engine::EventHandle Relay;
    };

    Storage::IStorageService& _storageService;
    UI::Widgets::CurrencyCollection& _currencyCollection;
    std::map<CurrencyType, Wallet> _currencyBanks;
    // The record as the file holds it: every wallet that has been saved, and any entry under a
    // name this version has no wallet for, which is kept in the file.
    std::map<std::string, int> _stored;
};

} // namespace Services::Currency

#pragma once
#include "Installers/ILoadingInitialization.h"
#include "Services/Currency/CurrencyBank.h"
#include "Services/Currency/CurrencyType.h"

#include "engine/Container/Disposable.h"
#include "engine/Core/Event.h"

#include <map>
#include <memory>

namespace Services::Storage {
class IStorageService;
}
namespace UI::Widgets {
class CurrencyCollection;
}

namespace Services::Currency {

// The three wallets. Balances are loaded from "Currencies" at start-up and every change of any
// balance rewrites that record before anyone else hears of it.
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

private:
    void SaveCurrency(CurrencyType type, int value);

    struct Wallet {
        std::unique_ptr<CurrencyBank> Bank;
        Engine::EventHandle Relay;
    };

    Storage::IStorageService& _storageService;
    UI::Widgets::CurrencyCollection& _currencyCollection;
    std::map<CurrencyType, Wallet> _currencyBanks;
};

} // namespace Services::Currency

#include "Services/Currency/CurrencyService.h"
#include "Services/Storage/StorageConstants.h"
#include "Services/Storage/StorageService.h"
#include "UI/Widgets/CurrencyCollection.h"

#include "engine/Core/Log.h"
#include "engine/Platform/ScopedPlatformSandbox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

using namespace Services::Currency;
using Balances = std::map<std::string, int>;

namespace {

class CurrencyServiceTest : public ::testing::Test {
protected:
    Engine::ScopedPlatformSandbox Sandbox;
    Services::Storage::StorageService Storage;
    UI::Widgets::CurrencyCollection Collection;
    CurrencyService Service{Storage, Collection};

    Balances Stored() { return Storage.LoadData(Services::Storage::StorageConstants::CURRENCIES, Balances{}); }
    bool FileExists() { return std::filesystem::exists(Sandbox.DataFolder() / "Currencies"); }
};

TEST_F(CurrencyServiceTest, FirstLaunchStartsEmptyAndWritesOnlyOnFirstChange) {
    Service.Init();
    for (CurrencyType type : ALL_CURRENCY_TYPES) EXPECT_EQ(Service.GetCurrencyByType(type).Currency(), 0);
    EXPECT_FALSE(FileExists());
    Service.GetCurrencyByType(CurrencyType::Crystal).EarnCurrency(5);
    EXPECT_EQ(Stored(), (Balances{{"Crystal", 5}}));
}

TEST_F(CurrencyServiceTest, EveryChangeIsSavedBeforeOtherListenersHearOfIt) {
    Service.Init();
    IBank& coins = Service.GetCurrencyByType(CurrencyType::Coin);
    int storedWhenHeard = -1;
    coins.OnCurrencyChanged.Subscribe([&](int) { storedWhenHeard = Stored()["Coin"]; });
    coins.EarnCurrency(120);
    EXPECT_EQ(storedWhenHeard, 120);
    int raised = 0;
    coins.OnCurrencyChanged.Subscribe([&](int) { ++raised; });
    coins.EarnCurrency(0);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(coins.SpendCurrency(120));
    EXPECT_EQ(coins.Currency(), 0);
    EXPECT_EQ(Stored()["Coin"], 0);
}

TEST_F(CurrencyServiceTest, RefusedSpendReportsTheShortfallOnWalletAndService) {
    Storage.SaveData(Services::Storage::StorageConstants::CURRENCIES, Balances{{"Star", 30}, {"Gem", 7}});
    Service.Init();
    IBank& stars = Service.GetCurrencyByType(CurrencyType::Star);
    std::vector<std::pair<CurrencyType, int>> onWallet, onService;
    stars.OnNotEnough.Subscribe([&](CurrencyType t, int m) { onWallet.emplace_back(t, m); });
    Service.OnNotEnough.Subscribe([&](CurrencyType t, int m) { onService.emplace_back(t, m); });
    Engine::ScopedLogCapture log;
    EXPECT_FALSE(stars.SpendCurrency(50));
    EXPECT_EQ(stars.Currency(), 30);
    std::vector<std::pair<CurrencyType, int>> expected{{CurrencyType::Star, 20}};
    EXPECT_EQ(onWallet, expected);
    EXPECT_EQ(onService, expected);
    EXPECT_TRUE(log->Contains(Engine::LogLevel::Info, "Not Enough: 20 Star"));
    // A balance under a name without a wallet survives the rewrite.
    stars.EarnCurrency(1);
    EXPECT_EQ(Stored(), (Balances{{"Gem", 7}, {"Star", 31}}));
}

TEST_F(CurrencyServiceTest, UnknownTypeAndDisposedRelay) {
    Service.Init();
    EXPECT_THROW(Service.GetCurrencyByType(static_cast<CurrencyType>(7)), std::out_of_range);
    int relayed = 0;
    Service.OnNotEnough.Subscribe([&](CurrencyType, int) { ++relayed; });
    Service.Dispose();
    Service.GetCurrencyByType(CurrencyType::Coin).SpendCurrency(1);
    EXPECT_EQ(relayed, 0);
}

} // namespace

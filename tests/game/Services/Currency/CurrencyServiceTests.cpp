/*
 * Checks the currency wallets and the record that keeps their balances. The service loads the
 * record in its start-up call, hands out one wallet per currency type, saves each change and
 * relays refused spends. One fixture works on real files in a sandbox, to cover first launch and a
 * damaged record; the other uses a store in memory that counts loads and saves and can be told to
 * fail. Both read the record back through the same storage, so balance and record can be compared.
 */
#include "Services/Currency/CurrencyService.h"
#include "Services/Storage/StorageConstants.h"
#include "Services/Storage/StorageService.h"
#include "UI/Widgets/CurrencyCollection.h"
#include "game/Services/Timer/MemoryStorage.h"

#include "engine/Core/Log.h"
#include "engine/Platform/ScopedPlatformSandbox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <ostream>
#include <stdexcept>

using namespace Services::Currency;
using Balances = std::map<std::string, int>;

namespace {

class CurrencyServiceTest : public ::testing::Test {
protected:
    Engine::ScopedPlatformSandbox Sandbox;
    Services::Storage::StorageService Storage;
    UI::Widgets::CurrencyCollection Collection;
    // Declared after the storage and the collection it is built from, so it is also destroyed
    // before them.
    CurrencyService Service{Storage, Collection};

    Balances Stored() { return Storage.LoadData(Services::Storage::StorageConstants::CURRENCIES, Balances{}); }
    bool FileExists() { return std::filesystem::exists(Sandbox.DataFolder() / "Currencies"); }
};

TEST_F(CurrencyServiceTest, FirstLaunchStartsEmptyAndWritesOnlyOnFirstChange) {
    Service.Init();
    for (CurrencyType type : ALL_CURRENCY_TYPES) EXPECT_EQ(Service.GetCurrencyByType(type).Currency(), 0);
    // Loading the zero balances must not create the record; the file may appear only with a real
    // change.
    EXPECT_FALSE(FileExists());
    Service.GetCurrencyByType(CurrencyType::Crystal).EarnCurrency(5);
    // Only the currency that changed is in the record; the ones still at zero are not written
    // along with it.
    EXPECT_EQ(Stored(), (Balances{{"Crystal", 5}}));
}

TEST_F(CurrencyServiceTest, EveryChangeIsSavedBeforeOtherListenersHearOfIt) {
    Service.Init();
    IBank& coins = Service.GetCurrencyByType(CurrencyType::Coin);
    int storedWhenHeard = -1;
    // The listener reads the record at the moment it is told, so 120 proves the save came first.
    // The initial -1 would show that it was never called.
    coins.OnCurrencyChanged.Subscribe([&](int) { storedWhenHeard = Stored()["Coin"]; });
    coins.EarnCurrency(120);
    EXPECT_EQ(storedWhenHeard, 120);
    int raised = 0;
    coins.OnCurrencyChanged.Subscribe([&](int) { ++raised; });
    // Earning nothing still raises the event, so listeners can't take a call as proof that the
    // balance moved.
    coins.EarnCurrency(0);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(coins.SpendCurrency(120));
    EXPECT_EQ(coins.Currency(), 0);
    EXPECT_EQ(Stored()["Coin"], 0);
}

TEST_F(CurrencyServiceTest, RefusedSpendReportsTheShortfallOnWalletAndService) {
    // Seeded before the start-up call, because that is when the wallets take their balances from
    // the record.
    Storage.SaveData(Services::Storage::StorageConstants::CURRENCIES, Balances{{"Star", 30}, {"Gem", 7}});
    Service.Init();
    IBank& stars = Service.GetCurrencyByType(CurrencyType::Star);
    std::vector<std::pair<CurrencyType, int>> onWallet, onService;
    stars.OnNotEnough.Subscribe([&](CurrencyType t, int m) { onWallet.emplace_back(t, m); });
    Service.OnNotEnough.Subscribe([&](CurrencyType t, int m) { onService.emplace_back(t, m); });
    Engine::ScopedLogCapture log;
    EXPECT_FALSE(stars.SpendCurrency(50));
    EXPECT_EQ(stars.Currency(), 30);
    // The event carries what is missing, not what was asked for: 50 wanted less 30 held gives 20.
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
    // The wallet is empty, so this spend is refused, and before the disposal the refusal would
    // have been relayed.
    Service.GetCurrencyByType(CurrencyType::Coin).SpendCurrency(1);
    EXPECT_EQ(relayed, 0);
}

} // namespace

namespace {

// The wallets over a store in memory, whose saves can be made to fail.
class CurrencyMemoryTest : public ::testing::Test {
protected:
    void Init(const Balances& stored) {
        Storage.SaveData(Services::Storage::StorageConstants::CURRENCIES, stored);
        // Seeding the record is itself a save, so the count is cleared for tests to see only what
        // the service writes.
        Storage.SaveCount = 0;
        Service.Init();
    }
    Balances Stored() { return Storage.LoadData(Services::Storage::StorageConstants::CURRENCIES, Balances{}); }

    TimerTests::MemoryStorage Storage;
    UI::Widgets::CurrencyCollection Collection;
    CurrencyService Service{Storage, Collection};
};

struct WalletChange {
    const char* Name;
    std::function<void(IBank&)> Make;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type; failures then show the name instead of raw bytes.
void PrintTo(const WalletChange& change, std::ostream* out) { *out << change.Name; }

class FailedSaveTest : public CurrencyMemoryTest, public ::testing::WithParamInterface<WalletChange> {};

// Starting from 10 these lead to 15, 7 and 1. Each differs from 10, so a balance changed despite
// the failed save can't go unnoticed.
const WalletChange CHANGES[] = {
    {"Earn", [](IBank& bank) { bank.EarnCurrency(5); }},
    {"Spend", [](IBank& bank) { bank.SpendCurrency(3); }},
    {"Set", [](IBank& bank) { bank.SetCurrency(1); }},
};

} // namespace

TEST_P(FailedSaveTest, ThrowsToTheCallerAndTheBalanceStaysWhatTheFileHolds) {
    Init({{"Coin", 10}});
    IBank& coins = Service.GetCurrencyByType(CurrencyType::Coin);
    int heard = 0;
    coins.OnCurrencyChanged.Subscribe([&](int) { ++heard; });
    Storage.FailSaves = true;
    // The exception has to reach whoever asked for the change; the checks after it show that the
    // balance was not moved and no listener was told.
    EXPECT_THROW(GetParam().Make(coins), std::runtime_error);
    EXPECT_EQ(coins.Currency(), 10);
    EXPECT_EQ(heard, 0);
    Storage.FailSaves = false;
    EXPECT_EQ(Stored(), (Balances{{"Coin", 10}}));
    // The wallet is not stuck: the same change goes through once the save does.
    GetParam().Make(coins);
    EXPECT_EQ(Stored(), (Balances{{"Coin", coins.Currency()}}));
    // Exactly one call: the failed attempt was not announced late when the second one succeeded.
    EXPECT_EQ(heard, 1);
}

// The names become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Changes, FailedSaveTest, ::testing::ValuesIn(CHANGES),
                         [](const ::testing::TestParamInfo<WalletChange>& info) { return std::string(info.param.Name); });

TEST_F(CurrencyMemoryTest, AChangeThatWouldOverflowTheBalanceIsRefusedWithAClearError) {
    constexpr int MAX = std::numeric_limits<int>::max();
    constexpr int MIN = std::numeric_limits<int>::min();
    Init({{"Coin", MAX - 1}, {"Crystal", 5}});
    // A stored negative balance is mended at start-up; the wallet itself can still be set to one.
    Service.GetCurrencyByType(CurrencyType::Star).SetCurrency(MIN + 1);
    // Setting the balance above was a save as well; clearing the count lets the final check cover
    // just the changes below.
    Storage.SaveCount = 0;
    IBank& coins = Service.GetCurrencyByType(CurrencyType::Coin);
    try {
        coins.EarnCurrency(2);
        ADD_FAILURE() << "earned past the largest balance";
    } catch (const std::overflow_error& error) {
        EXPECT_NE(std::string(error.what()).find("Earning 2 Coin"), std::string::npos) << error.what();
    }
    EXPECT_EQ(coins.Currency(), MAX - 1);
    // One more lands exactly on the largest int, which is allowed; the refusal above was for a sum
    // one past it.
    coins.EarnCurrency(1);
    EXPECT_EQ(coins.Currency(), MAX);

    IBank& stars = Service.GetCurrencyByType(CurrencyType::Star);
    // A negative earn lowers the balance: MIN + 1 - 2 would fall one below the smallest int.
    EXPECT_THROW(stars.EarnCurrency(-2), std::overflow_error);
    // The balance is MIN + 1, which equals -MAX, so the shortfall would be MAX + MAX.
    EXPECT_THROW(stars.SpendCurrency(MAX), std::overflow_error) << "the shortfall itself would overflow";
    EXPECT_EQ(stars.Currency(), MIN + 1);
    IBank& crystals = Service.GetCurrencyByType(CurrencyType::Crystal);
    // Spending a negative amount would add to the balance, and 5 - MIN is far above the largest
    // int.
    EXPECT_THROW(crystals.SpendCurrency(MIN), std::overflow_error);
    EXPECT_EQ(crystals.Currency(), 5);
    EXPECT_EQ(Storage.SaveCount, 1) << "only the one earn that fitted was saved";
}

TEST_F(CurrencyMemoryTest, AChangeIsSavedFromMemoryWithoutReadingTheRecordAgain) {
    Init({{"Gem", 7}, {"Star", 2}});
    // Read after start-up, which loads the record itself, so only loads caused by the changes
    // would show.
    const int loadsAtStart = Storage.LoadCount;
    Service.GetCurrencyByType(CurrencyType::Coin).EarnCurrency(4);
    Service.GetCurrencyByType(CurrencyType::Star).SpendCurrency(1);
    Service.GetCurrencyByType(CurrencyType::Crystal).SetCurrency(9);
    // Has to come before the record is read back below, since that read goes through the same
    // storage and loads.
    EXPECT_EQ(Storage.LoadCount, loadsAtStart);
    EXPECT_EQ(Storage.SaveCount, 3);
    // "Gem" has no wallet, yet it is still written, so names the service doesn't use have to be
    // kept in memory between saves.
    EXPECT_EQ(Stored(), (Balances{{"Coin", 4}, {"Crystal", 9}, {"Gem", 7}, {"Star", 1}}));
}

TEST_F(CurrencyMemoryTest, EachWalletNamesItsCurrencyType) {
    Init({});
    for (CurrencyType type : ALL_CURRENCY_TYPES) {
        // The cast to a reference throws if the wallet is of another class, which fails the test
        // at once.
        auto& bank = dynamic_cast<CurrencyBank&>(Service.GetCurrencyByType(type));
        EXPECT_EQ(bank.CurrencyType(), type);
    }
}

TEST_F(CurrencyServiceTest, AnUnreadableRecordLeavesEveryWalletWorkingFromZero) {
    // An output file stream does not create missing folders, so without this the damaged file
    // would not be written.
    std::filesystem::create_directories(Sandbox.DataFolder());
    std::ofstream(Sandbox.DataFolder() / "Currencies") << "damaged";
    Engine::ScopedLogCapture log;
    Service.Init();
    for (CurrencyType type : ALL_CURRENCY_TYPES) EXPECT_EQ(Service.GetCurrencyByType(type).Currency(), 0);
    // One error for the whole record, not one per wallet.
    EXPECT_EQ(log->Count(Engine::LogLevel::Error, "[Currencies]"), 1);
    Service.GetCurrencyByType(CurrencyType::Coin).EarnCurrency(3);
    // The first change replaces the damaged record with a readable one.
    EXPECT_EQ(Stored(), (Balances{{"Coin", 3}}));
}

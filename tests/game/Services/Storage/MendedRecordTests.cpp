// What the store does with a record that reads but holds values its reader has to put right,
// and with a record too large to be one.
#include "Services/Storage/StorageService.h"

#include "engine/Core/Clock.h"
#include "engine/Core/Log.h"
#include "engine/Platform/KeptFile.h"
#include "engine/Platform/ScopedPlatformSandbox.h"

#include "engine/Platform/PlatformTestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

using Services::Storage::IStorageService;
using Services::Storage::StorageService;
using PlatformTestFiles::ReadAll;
using PlatformTestFiles::WriteAll;

namespace {

using Balances = std::map<std::string, int>;

// The key is also the name of the record's file, as File() relies on.
const std::string KEY = "Currencies";

// A reader that allows no negative balance.
void NoNegatives(Balances& balances, IStorageService::Mendings& mendings) {
    // Balances are taken by reference because the mending happens in place, in the map the caller
    // gets back.
    for (auto& [name, balance] : balances) {
        if (balance >= 0) continue;
        // The text is built before the balance is overwritten, so that it still shows the old
        // value: -5 gives "Coin" -5 raised to 0.
        mendings.push_back("\"" + name + "\" " + std::to_string(balance) + " raised to 0");
        balance = 0;
    }
}

// The log capture lives as long as the fixture, so its counts cover everything a test has done
// since its start or since the last Clear.
class MendedRecordTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return Sandbox.DataFolder() / KEY; }

    std::vector<std::filesystem::path> KeptFiles() const { return PlatformTestFiles::KeptFilesIn(Sandbox.DataFolder()); }

    // No test stores a Coin of 7, so a 7 in the result means that the default was served.
    Balances Load() { return Storage.LoadDataMended(KEY, Balances{{"Coin", 7}}, NoNegatives); }

    // Declared first, so the sandbox is in place before the store is built and is torn down after
    // it.
    Engine::ScopedPlatformSandbox Sandbox;
    StorageService Storage;
    Engine::ScopedLogCapture Log;
};

} // namespace

TEST_F(MendedRecordTest, ARecordInRangeIsUsedAsItIsAndNothingIsWritten) {
    Storage.SaveText(KEY, R"({"Coin": 5, "Star": 0})");
    const std::string before = ReadAll(File());
    EXPECT_EQ(Load(), (Balances{{"Coin", 5}, {"Star", 0}}));
    // Two saves of one record differ in their bytes, so unchanged bytes show that the file was not
    // even rewritten with the same content.
    EXPECT_EQ(ReadAll(File()), before);
    EXPECT_TRUE(KeptFiles().empty());
    EXPECT_EQ(Log->Count(Engine::LogLevel::Warning, ""), 0);
}

TEST_F(MendedRecordTest, NothingStoredGivesTheDefaultUnmendedAndUnsaved) {
    // NoNegatives would raise this -1 to 0. Getting -1 back shows that the reader is not run on
    // the default.
    EXPECT_EQ(Storage.LoadDataMended(KEY, Balances{{"Coin", -1}}, NoNegatives), (Balances{{"Coin", -1}}));
    EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(MendedRecordTest, AMendedRecordIsSavedOverTheOriginalWhichIsKeptAsideAndOneLineSaysWhat) {
    Storage.SaveText(KEY, R"({"Coin": -5, "Star": 3, "Crystal": -1})");
    const std::string original = ReadAll(File());

    EXPECT_EQ(Load(), (Balances{{"Coin", 0}, {"Crystal", 0}, {"Star", 3}}));
    auto kept = KeptFiles();
    ASSERT_EQ(kept.size(), 1u);
    // The copy kept aside has to match the original byte for byte, so the values from before the
    // mending can still be recovered.
    EXPECT_EQ(ReadAll(kept[0]), original);
    // The next start reads the mended record and has nothing to mend.
    EXPECT_EQ(Storage.LoadData(KEY, Balances{}), (Balances{{"Coin", 0}, {"Crystal", 0}, {"Star", 3}}));
    ASSERT_EQ(Log->Count(Engine::LogLevel::Warning, ""), 1);
    // Both mendings share one line, in the order NoNegatives met them. The map is sorted by name,
    // so Coin comes before Crystal although Star stood between them in the text.
    EXPECT_EQ(Log->Entries.back().Message,
              "Saved data by key [Currencies] was mended: \"Coin\" -5 raised to 0; \"Crystal\" -1 raised to 0. The file " +
                  File().string() + " is kept as " + kept[0].string() + " and the mended record is saved in its place");
    // Cleared so that the count below covers the second load alone.
    Log->Clear();
    EXPECT_EQ(Load(), (Balances{{"Coin", 0}, {"Crystal", 0}, {"Star", 3}}));
    EXPECT_EQ(KeptFiles().size(), 1u);
    EXPECT_EQ(Log->Count(Engine::LogLevel::Warning, ""), 0);
}

TEST_F(MendedRecordTest, ANameGivenTwiceIsAMendingEvenWhenItsLastValueIsInRange) {
    // The last value, 4, wins and is in range, so NoNegatives has nothing to report. The one
    // mending comes from reading the text, which is why the name appears as the path "/Coin".
    Storage.SaveText(KEY, R"({"Coin": -50, "Star": 1, "Coin": 4})");
    EXPECT_EQ(Load(), (Balances{{"Coin", 4}, {"Star", 1}}));
    EXPECT_EQ(KeptFiles().size(), 1u);
    EXPECT_EQ(Log->Count(Engine::LogLevel::Warning, "was mended: \"/Coin\" given twice, the last kept. The file"), 1);
    EXPECT_EQ(Storage.LoadData(KEY, Balances{}), (Balances{{"Coin", 4}, {"Star", 1}}));
}

TEST_F(MendedRecordTest, AReaderThatRefusesTheRecordMakesItUnreadable) {
    Storage.SaveText(KEY, R"({"Coin": 5})");
    // An exception from the reader is treated like a damaged file: the record moves to a kept
    // name, its message is logged as an error and the caller gets the default.
    auto refuse = [](Balances&, IStorageService::Mendings&) { throw std::runtime_error("no use for it"); };
    EXPECT_EQ(Storage.LoadDataMended(KEY, Balances{{"Coin", 7}}, refuse), (Balances{{"Coin", 7}}));
    EXPECT_FALSE(std::filesystem::exists(File()));
    EXPECT_EQ(KeptFiles().size(), 1u);
    EXPECT_EQ(Log->Count(Engine::LogLevel::Error, "no use for it"), 1);
}

TEST_F(MendedRecordTest, ARecordThatDoesNotFitIsKeptAsideAndTheDefaultServes) {
    // This is valid JSON, but a string cannot become an int, so reading fails before NoNegatives
    // has any balances to mend.
    Storage.SaveText(KEY, R"({"Coin": "many"})");
    EXPECT_EQ(Load(), (Balances{{"Coin", 7}}));
    EXPECT_FALSE(std::filesystem::exists(File()));
    EXPECT_EQ(KeptFiles().size(), 1u);
    EXPECT_EQ(Log->Count(Engine::LogLevel::Error, "[Currencies]"), 1);
}

TEST_F(MendedRecordTest, WhenTheOriginalCannotBeKeptItIsNotSavedOver) {
    Storage.SaveText(KEY, R"({"Coin": -5})");
    const std::string original = ReadAll(File());
    // Every kept name this second is taken already.
    const std::string stamp = "Currencies.unreadable-";
    Engine::ManualClock clock;
    // Kept names carry the time to the second. A fixed clock makes the stamp known in advance,
    // here 20261227T000000Z.
    clock.SetUtc(std::chrono::sys_days{std::chrono::year{2026} / 12 / 27});
    Engine::Clock::Set(&clock);
    WriteAll(Sandbox.DataFolder() / (stamp + "20261227T000000Z"), "");
    // The first attempt has no number and later ones end in -2, -3 and so on up to MAX_ATTEMPTS,
    // hence the start at 2.
    for (int i = 2; i <= Engine::KeptFile::MAX_ATTEMPTS; ++i) {
        WriteAll(Sandbox.DataFolder() / (stamp + "20261227T000000Z-" + std::to_string(i)), "");
    }
    // The caller still gets the mended balance; only the saving is given up, since it would
    // destroy the sole copy of the original.
    EXPECT_EQ(Load(), (Balances{{"Coin", 0}}));
    // The clock is a local of this test, so the global pointer must be reset before it goes out of
    // scope.
    Engine::Clock::Set(nullptr);
    EXPECT_EQ(ReadAll(File()), original);
    EXPECT_EQ(Log->Count(Engine::LogLevel::Warning, "cannot be kept aside"), 1);
}

TEST_F(MendedRecordTest, AFileLargerThanAnyRecordIsRefusedUnread) {
    std::string wide = "{";
    // The text alone reaches the bound, and encryption and base64 only make the file longer.
    // Saving does not refuse it; the limit acts on loading.
    for (int i = 0; wide.size() < StorageService::MAX_FILE_BYTES; ++i) wide += "\"k" + std::to_string(i) + "\": 1, ";
    wide += "\"Coin\": 1}";
    Storage.SaveText(KEY, wide);
    ASSERT_GT(std::filesystem::file_size(File()), StorageService::MAX_FILE_BYTES);
    // LoadData throws and leaves the file where it is, so the mended load after it still finds the
    // file and is the one that sets it aside.
    EXPECT_THROW(Storage.LoadData(KEY, Balances{}), std::runtime_error);
    EXPECT_EQ(Load(), (Balances{{"Coin", 7}}));
    EXPECT_EQ(KeptFiles().size(), 1u);
    EXPECT_EQ(Log->Count(Engine::LogLevel::Error, "more than the 1048576 a record may"), 1);

    // Just under the bound still reads.
    std::string fits = "{";
    // Base64 turns 3 bytes into 4, so about 524288 bytes of text become roughly 699000 in the
    // file, below the 1048576 allowed.
    for (int i = 0; fits.size() < StorageService::MAX_FILE_BYTES / 2; ++i) fits += "\"k" + std::to_string(i) + "\": 1, ";
    fits += "\"Coin\": 1}";
    Storage.SaveText(KEY, fits);
    ASSERT_LT(std::filesystem::file_size(File()), StorageService::MAX_FILE_BYTES);
    EXPECT_EQ(Load().at("Coin"), 1);
}

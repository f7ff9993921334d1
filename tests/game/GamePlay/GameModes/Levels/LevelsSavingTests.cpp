// The campaign's saves when writes fail or stop: a win pays its reward at most once whatever
// point a crash stops the writes at, a failed save never stops a win, a loss or the start-up,
// and a stored list holding what play cannot store is mended.
#include "GamePlay/GameModes/Levels/LevelCollection.h"
#include "GamePlay/GameModes/Levels/LevelsManager.h"
#include "Services/Currency/CurrencyService.h"
#include "Services/Storage/StorageConstants.h"
#include "Services/Storage/StorageService.h"
#include "UI/Widgets/CurrencyCollection.h"

#include "engine/Core/Log.h"
#include "engine/Platform/ScopedPlatformSandbox.h"

#include "engine/Platform/PlatformTestFiles.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using GamePlay::GameModes::Levels::LevelCollection;
using GamePlay::GameModes::Levels::LevelConfig;
using GamePlay::GameModes::Levels::LevelData;
using GamePlay::GameModes::Levels::LevelsManager;
using Services::Currency::CurrencyType;
using Services::Storage::StorageConstants;

// These keys name the stored records and are also what a test puts in FailingKeys, so the save of
// the level list and the save of the balances can be made to fail apart from each other.
const char* const LEVELS = StorageConstants::LEVELS_DATA_KEY;
const char* const CURRENCIES = StorageConstants::CURRENCIES;

// The records as a disk would hold them. Writes can fail for chosen keys (a full disk, a file
// that cannot be replaced), or stop for good after a number of them, as when the game is killed:
// what was written stays, nothing after it arrives.
class DiskStorage : public Services::Storage::IStorageService {
public:
    // Both checks come before the record is touched: a refused save leaves the old text whole and
    // is not counted in Writes.
    void SaveText(const std::string& key, const std::string& json) override {
        // With WritesLeft at 2, two saves arrive and the third throws, as does each one after it,
        // because the count stays at 0 until a test resets it.
        if (WritesLeft && *WritesLeft == 0) throw std::runtime_error("the game was killed");
        if (FailingKeys.contains(key)) throw std::runtime_error("No space left on device");
        Records[key] = json;
        ++Writes;
        if (WritesLeft) --*WritesLeft;
    }
    // Loading works even while writes fail or have stopped, so a second session over the same
    // storage sees exactly what arrived.
    std::optional<std::string> LoadText(const std::string& key) override {
        auto found = Records.find(key);
        if (found == Records.end()) return std::nullopt;
        return found->second;
    }
    void DeleteAllData() override { Records.clear(); }

    std::map<std::string, std::string> Records;
    std::set<std::string> FailingKeys;
    // Empty means no limit; 0 means that the next save already throws.
    std::optional<int> WritesLeft;
    int Writes = 0;
};

// A campaign of three levels paying 100 coins and 5 crystals, with star marks at 60, 45 and 30 s.
LevelCollection Campaign() {
    LevelCollection campaign;
    for (int i = 0; i < 3; ++i) {
        LevelConfig level;
        // The wins in 20 s and 25 s used below are inside all three marks and so earn 3 stars.
        level.TimeForStar = {60, 45, 30};
        level.Rewards.emplace_back(CurrencyType::Coin, 100);
        level.Rewards.emplace_back(CurrencyType::Crystal, 5);
        // A win after the first pays a third in whole numbers: 100 / 3 = 33 coins and 5 / 3 = 1
        // crystal.
        level.DivisorAfterFirstWin = 3;
        campaign.Levels.push_back(level);
    }
    campaign.LoseLevelDivisor = 2;
    return campaign;
}

// The two services over a storage, started as the game starts them; a new one is a restart.
struct Session {
    // The storage must outlive the session. Starting up can itself save the level list, so a test
    // that limits or fails only the win's writes sets that up after the session is built.
    explicit Session(Services::Storage::IStorageService& storage, const LevelCollection& campaign)
        : Currency(storage, Icons), Levels(campaign, storage, Currency) {
        Currency.Init();
        Levels.Init();
    }
    int Balance(CurrencyType type) { return Currency.GetCurrencyByType(type).Currency(); }
    // Reads the award shown for the last result, not the balance, so a test can tell an award that
    // was announced from one that was paid. Both a missing award and a currency absent from it
    // give -1, which cannot be mistaken for an award of 0.
    int Awarded(CurrencyType type) {
        const auto& award = Levels.GetRewardResult();
        if (!award) return -1;
        auto found = award->Rewards.find(type);
        return found == award->Rewards.end() ? -1 : found->second;
    }

    // The order of these three members matters: they are constructed as declared, Currency takes
    // Icons, and Levels takes Currency.
    UI::Widgets::CurrencyCollection Icons;
    Services::Currency::CurrencyService Currency;
    LevelsManager Levels;
};

class LevelsSaving : public ::testing::Test {
protected:
    // Loads the record from the storage each time, so it shows what was saved and not what a
    // session holds in memory. With no record it gives an empty list, which is why tests check the
    // size before they index it.
    std::vector<LevelData> StoredLevels() { return Storage.LoadData(LEVELS, std::vector<LevelData>{}); }
    std::map<std::string, int> StoredBalances() { return Storage.LoadData(CURRENCIES, std::map<std::string, int>{}); }
    int Errors() { return Log->Count(Engine::LogLevel::Error, ""); }

    Engine::ScopedLogCapture Log;
    DiskStorage Storage;
    LevelCollection Collection = Campaign();
};

TEST_F(LevelsSaving, AWinStoppedAfterAnyOfItsWritesPaysItsRewardAtMostOnceOverTheReplay) {
    // How many writes a whole first win makes, so that every stopping point is tried.
    int winWrites = 0;
    {
        // The count is taken on a storage of its own, so this rehearsal leaves nothing behind for
        // the runs below.
        DiskStorage counting;
        Session session(counting, Collection);
        // Taken after the start-up, whose own save must not count as a write of the win.
        const int before = counting.Writes;
        session.Levels.CompleteLevel(20);
        winWrites = counting.Writes - before;
    }
    ASSERT_GE(winWrites, 4) << "the level and at least coins, crystals and stars";

    // Both ends are included: 0 stops the win before its first write, and winWrites lets the whole
    // win arrive. A win of four writes is therefore played five times, each on a fresh disk.
    for (int stopAfter = 0; stopAfter <= winWrites; ++stopAfter) {
        SCOPED_TRACE("the writes stop after " + std::to_string(stopAfter));
        DiskStorage disk;
        {
            // The session starts with no limit set, so the level list is on the disk before the
            // win begins; that is why three levels can be expected even when stopAfter is 0.
            Session first(disk, Collection);
            disk.WritesLeft = stopAfter;
            // Killed, the game does nothing more: only what reached the disk counts.
            try {
                first.Levels.CompleteLevel(20);  // 3 stars
            } catch (const std::exception&) {
            }
        }
        // The limit is lifted only after the inner block has ended the killed session, so nothing
        // that session does while closing can still reach the disk.
        disk.WritesLeft.reset();

        // What the crash left: anything paid is accounted for by the stored win.
        auto balances = disk.LoadData(CURRENCIES, std::map<std::string, int>{});
        auto levels = disk.LoadData(LEVELS, std::vector<LevelData>{});
        ASSERT_EQ(levels.size(), 3u);
        // A currency that was never written reads as 0 here, so a stop before the first payment
        // passes without asking for a stored win. Once anything is paid, the win must already be
        // stored, or the replay would pay the first reward again.
        if (balances["Coin"] > 0 || balances["Crystal"] > 0) {
            EXPECT_FALSE(levels[0].IsFirstWin());
        }
        // The paid stars may lag behind the stored star count but must not lead it, since a later
        // win pays only the stars gained over that count.
        EXPECT_LE(balances["Star"], levels[0].StarCount());

        // The player starts again and wins the level again, as fast.
        Session replay(disk, Collection);
        replay.Levels.CompleteLevel(20);
        // The highest total is a full first win plus a repeated one, 100 + 33. If the win was
        // stored but its coins were not, the replay brings only 33, which the bound allows: a
        // crash may lose a reward but not double it.
        EXPECT_LE(replay.Balance(CurrencyType::Coin), 100 + 33);
        EXPECT_LE(replay.Balance(CurrencyType::Crystal), 5 + 1);
        EXPECT_LE(replay.Balance(CurrencyType::Star), 3);
        if (stopAfter == 0) {
            // Nothing of the first win arrived: the replay is the first win.
            EXPECT_EQ(replay.Balance(CurrencyType::Coin), 100);
            EXPECT_EQ(replay.Balance(CurrencyType::Star), 3);
        }
        // With every write through, the first win paid 100 and the replay 100 / 3 = 33.
        if (stopAfter == winWrites) {
            EXPECT_EQ(replay.Balance(CurrencyType::Coin), 133);
        }
    }
}

TEST_F(LevelsSaving, AStartUpWhoseSaveFailsOpensTheFirstLevelSaysSoOnceAndSavesAtTheNextChange) {
    // Only the level list fails, and the start-up tries to save it because it opens level 1.
    Storage.FailingKeys = {LEVELS};
    Session session(Storage, Collection);
    EXPECT_EQ(Errors(), 1);
    EXPECT_TRUE(Log->Contains(Engine::LogLevel::Error, "No space left on device"));
    // The count is 1 although nothing has been won, so it takes in a level that is merely open.
    // Two won levels and an open third give 3 in a later test.
    EXPECT_EQ(session.Levels.GetCompletedLevelsCount(), 1);
    EXPECT_FALSE(Storage.Records.contains(LEVELS));

    Storage.FailingKeys.clear();
    // The win saves the whole list, so the opening of level 1 that the start-up could not store
    // reaches the disk along with it.
    session.Levels.CompleteLevel(50);
    EXPECT_EQ(session.Balance(CurrencyType::Coin), 100);
    EXPECT_EQ(Errors(), 1);
    auto stored = StoredLevels();
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_TRUE(stored[0].IsOpened());
    EXPECT_FALSE(stored[0].IsFirstWin());
    EXPECT_TRUE(stored[1].IsOpened());
}

TEST_F(LevelsSaving, AWinThatCannotBeSavedEndsWithItsAwardPaysNothingAndAWinThatCanPaysItOnce) {
    Session session(Storage, Collection);
    // With both records refused, neither the win nor its payment can arrive.
    Storage.FailingKeys = {LEVELS, CURRENCIES};
    // Cleared after the start-up, so the counts below cover the win alone.
    Log->Clear();
    session.Levels.CompleteLevel(20);
    // The popup has its award; the session has the result; one line says what was not done.
    EXPECT_EQ(session.Awarded(CurrencyType::Coin), 100);
    EXPECT_EQ(session.Awarded(CurrencyType::Star), 3);
    EXPECT_EQ(Errors(), 1);
    EXPECT_TRUE(Log->Contains(Engine::LogLevel::Error, "level 1"));
    EXPECT_TRUE(Log->Contains(Engine::LogLevel::Error, "(100 Coin, 5 Crystal, 3 Star) is not paid"));
    // The balance stays at 0 while the award says 100: a win that is not stored must not be paid,
    // or a restart would pay it a second time.
    EXPECT_EQ(session.Balance(CurrencyType::Coin), 0);
    EXPECT_TRUE(session.Levels.Levels[1].IsOpened()) << "the next level is open for the session";
    EXPECT_EQ(session.Levels.Levels[0].PassingTime(), 20.0f);

    // Room on the disk again: the next win is saved, and pays the first win's reward, once.
    Storage.FailingKeys.clear();
    // The first win is still pending, so this one pays 100 and not 33. Its 25 s are slower than
    // the 20 s held by the session, so the record saved now keeps 20 as the best time.
    session.Levels.CompleteLevel(25);
    EXPECT_EQ(session.Balance(CurrencyType::Coin), 100);
    EXPECT_EQ(session.Balance(CurrencyType::Star), 3);
    EXPECT_EQ(StoredLevels()[0].PassingTime(), 20.0f);
    EXPECT_FALSE(StoredLevels()[0].IsFirstWin());
    EXPECT_TRUE(StoredLevels()[1].IsOpened());
    // The first win has now been paid, so this one adds a repeated win's 33 to the 100 and writes
    // no further error.
    session.Levels.CompleteLevel(25);
    EXPECT_EQ(session.Balance(CurrencyType::Coin), 133);
    EXPECT_EQ(Errors(), 1);
}

TEST_F(LevelsSaving, AWinWhosePaymentCannotBeSavedIsRecordedAndItsRewardIsNotPaidTwiceLater) {
    Session session(Storage, Collection);
    // The level list can still be saved, so the win is recorded and only its payment is lost.
    Storage.FailingKeys = {CURRENCIES};
    Log->Clear();
    session.Levels.CompleteLevel(20);
    EXPECT_EQ(session.Awarded(CurrencyType::Coin), 100);
    ASSERT_EQ(Errors(), 1);
    EXPECT_TRUE(Log->Contains(Engine::LogLevel::Error, "100 Coin"));
    EXPECT_TRUE(Log->Contains(Engine::LogLevel::Error, "5 Crystal"));
    EXPECT_TRUE(Log->Contains(Engine::LogLevel::Error, "3 Star"));
    EXPECT_FALSE(StoredLevels()[0].IsFirstWin());
    EXPECT_TRUE(StoredLevels()[1].IsOpened());

    Storage.FailingKeys.clear();
    // A new session knows only what was stored: level 1 is won with 3 stars and no balance was
    // saved. The win therefore pays 100 / 3 = 33 coins and 3 - 3 = 0 stars.
    Session restarted(Storage, Collection);
    restarted.Levels.CompleteLevel(20);
    EXPECT_EQ(restarted.Balance(CurrencyType::Coin), 33) << "a later win's reward, not the first win's";
    EXPECT_EQ(restarted.Balance(CurrencyType::Star), 0) << "the stars were counted as the win was saved";
}

TEST_F(LevelsSaving, ABalanceAtItsLimitRefusesItsShareAndTheOtherCurrenciesAreStillPaid) {
    // Adding 100 to INT_MAX - 10 would pass the limit by 90. The share is refused whole, not cut
    // down to the 10 that would fit, and the record must be in place before the session loads it.
    Storage.SaveData(CURRENCIES, std::map<std::string, int>{{"Coin", INT_MAX - 10}});
    Session session(Storage, Collection);
    Log->Clear();
    session.Levels.CompleteLevel(20);
    EXPECT_EQ(session.Balance(CurrencyType::Coin), INT_MAX - 10);
    EXPECT_EQ(session.Balance(CurrencyType::Crystal), 5);
    EXPECT_EQ(session.Balance(CurrencyType::Star), 3);
    EXPECT_EQ(StoredBalances()["Coin"], INT_MAX - 10);
    ASSERT_EQ(Errors(), 1);
    EXPECT_TRUE(Log->Contains(Engine::LogLevel::Error, "100 Coin"));
    // The error names only the refused currency; the crystals were paid and must not be reported
    // as lost.
    EXPECT_FALSE(Log->Contains(Engine::LogLevel::Error, "5 Crystal"));
    EXPECT_TRUE(StoredLevels()[1].IsOpened());
}

TEST_F(LevelsSaving, ALossWhoseConsolationCannotBeSavedEndsWithItsAwardAndOneLine) {
    Session session(Storage, Collection);
    Storage.FailingKeys = {CURRENCIES};
    Log->Clear();
    session.Levels.CharacterDie(0.5f);  // 100 / 2 × 0.5 = 25 coins, 5 / 2 × 0.5 = 1 crystal
    EXPECT_EQ(session.Awarded(CurrencyType::Coin), 25);
    // The consolation that could not be saved is not kept in memory either.
    EXPECT_EQ(session.Balance(CurrencyType::Coin), 0);
    ASSERT_EQ(Errors(), 1);
    EXPECT_TRUE(Log->Contains(Engine::LogLevel::Error, "losing level 1"));
    EXPECT_TRUE(Log->Contains(Engine::LogLevel::Error, "25 Coin"));
    EXPECT_TRUE(Log->Contains(Engine::LogLevel::Error, "1 Crystal"));
}

// Stored lists that play cannot have written, and what is left of them after the start-up.
struct MendCase {
    const char* Name;
    std::vector<LevelData> Stored;
    std::vector<LevelData> Mended;  // as the start-up leaves it, level 1 opened as every start does
    const char* Said;               // in the warning
};

// GoogleTest finds this function by the argument's type and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const MendCase& c, std::ostream* out) { *out << c.Name; }

// Level, opened, time, first win pending, stars.
const LevelData FRESH_2{2, false, LevelData::DEFAULT_PASSING_TIME, true, 0};
// The table below copies these two entries, so they must be defined before it.
const LevelData FRESH_3{3, false, LevelData::DEFAULT_PASSING_TIME, true, 0};

// Each case carries one kind of fault, so its text in Said points to one mend. Stars are brought
// into the range of the three marks: -100 becomes 0 and 7 becomes 3. Times go from -5 to 0 and
// from 3e38 to the default. A wrong number is corrected without moving the entry: the first one,
// numbered 3 with 40 s, becomes level 1 and keeps its 40 s. An open level behind one not yet won
// is closed.
const MendCase MEND_CASES[] = {
    {"MoreEntriesThanLevels",
     {{1, true, 40, false, 2}, {2, true, 50, false, 1}, {3, true, 60, true, 0}, {4, true, 1, false, 3}, {5, true, 1, false, 3}},
     {{1, true, 40, false, 2}, {2, true, 50, false, 1}, {3, true, 60, true, 0}},
     "2 entries beyond the campaign's 3 levels dropped"},
    {"NegativeStars", {{1, true, 40, false, -100}, FRESH_2, FRESH_3}, {{1, true, 40, false, 0}, FRESH_2, FRESH_3},
     "star counts of levels 1"},
    {"MoreStarsThanMarks", {{1, true, 40, false, 7}, FRESH_2, FRESH_3}, {{1, true, 40, false, 3}, FRESH_2, FRESH_3},
     "star counts of levels 1"},
    {"NumbersOffTheirPlace",
     {{3, true, 40, false, 1}, {1, true, 50, true, 0}, {2, false, LevelData::DEFAULT_PASSING_TIME, true, 0}},
     {{1, true, 40, false, 1}, {2, true, 50, true, 0}, FRESH_3}, "levels 1, 2, 3 numbered by their place"},
    {"OpenBehindALevelNotWon",
     {{1, true, LevelData::DEFAULT_PASSING_TIME, true, 0}, {2, true, LevelData::DEFAULT_PASSING_TIME, true, 0},
      {3, true, LevelData::DEFAULT_PASSING_TIME, true, 0}},
     {{1, true, LevelData::DEFAULT_PASSING_TIME, true, 0}, FRESH_2, FRESH_3}, "levels 2, 3 closed"},
    {"TimesOutOfRange", {{1, true, -5, false, 1}, {2, true, 3e38f, false, 1}, FRESH_3},
     {{1, true, 0, false, 1}, {2, true, LevelData::DEFAULT_PASSING_TIME, false, 1}, FRESH_3}, "best times of levels 1, 2"},
};

class LevelsMending : public ::testing::TestWithParam<MendCase> {
protected:
    Engine::ScopedLogCapture Log;
    DiskStorage Storage;
    LevelCollection Collection = Campaign();
};

TEST_P(LevelsMending, KeepsWhatPlayCanStoreSaysWhatItMendedAndSavesTheMendedList) {
    const MendCase& c = GetParam();
    Storage.SaveData(LEVELS, c.Stored);
    Session session(Storage, Collection);
    // An ASSERT inside this lambda leaves only the lambda, so a list of the wrong size skips its
    // own entries while the checks after the call still run.
    auto expectMended = [&](const std::vector<LevelData>& levels) {
        ASSERT_EQ(levels.size(), c.Mended.size());
        for (std::size_t i = 0; i < levels.size(); ++i) {
            SCOPED_TRACE("entry " + std::to_string(i));
            EXPECT_EQ(levels[i].Level(), c.Mended[i].Level());
            EXPECT_EQ(levels[i].IsOpened(), c.Mended[i].IsOpened());
            EXPECT_EQ(levels[i].PassingTime(), c.Mended[i].PassingTime());
            EXPECT_EQ(levels[i].IsFirstWin(), c.Mended[i].IsFirstWin());
            EXPECT_EQ(levels[i].StarCount(), c.Mended[i].StarCount());
        }
    };
    expectMended(session.Levels.Levels);
    // The stored list is compared as well as the one in memory: if only the memory were mended,
    // the next start would meet the same fault again.
    expectMended(Storage.LoadData(LEVELS, std::vector<LevelData>{}));
    EXPECT_EQ(Log->Count(Engine::LogLevel::Warning, "[LevelsData] was mended"), 1);
    EXPECT_TRUE(Log->Contains(Engine::LogLevel::Warning, c.Said));
    EXPECT_FALSE(Log->Contains(Engine::LogLevel::Error, ""));
}

// The name becomes part of the test's name, so it must be unique in the table and hold only
// letters and digits, or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, LevelsMending, ::testing::ValuesIn(MEND_CASES),
                         [](const ::testing::TestParamInfo<MendCase>& info) { return info.param.Name; });

TEST_F(LevelsSaving, AListThatPlayCouldHaveStoredIsNotMended) {
    // Values at the edge of what is allowed: as many stars as there are marks, a best time of 0,
    // and a time on a level whose first win is still pending.
    const std::vector<LevelData> stored{{1, true, 40, false, 3}, {2, true, 0, false, 1}, {3, true, 70, true, 0}};
    Storage.SaveData(LEVELS, stored);
    Session session(Storage, Collection);
    EXPECT_FALSE(Log->Contains("mended"));
    EXPECT_EQ(session.Levels.GetCompletedLevelsCount(), 3);
}

TEST_F(LevelsSaving, AStoredStarCountBelowZeroPaysNoMoreStarsThanTheLevelHas) {
    Storage.SaveData(LEVELS, std::vector<LevelData>{{1, true, 40, false, -100}, FRESH_2, FRESH_3});
    Session session(Storage, Collection);
    // The mended count is 0, so 3 stars pay 3 - 0 = 3. Measured against the stored -100, the gain
    // would have been 103.
    session.Levels.CompleteLevel(20);
    EXPECT_EQ(session.Balance(CurrencyType::Star), 3);
}

// This test uses the real storage service on files, since DiskStorage has no files to keep aside.
// The sandbox is created first, so the service works inside its folder.
TEST(LevelsMendingOnDisk, TheOriginalIsKeptAsideWholeAndTheMendedListTakesItsPlace) {
    Engine::ScopedPlatformSandbox sandbox;
    Engine::ScopedLogCapture log;
    Services::Storage::StorageService storage;
    // The text holds one entry for a campaign of three levels, so the start-up has to fill the
    // list up as well as mend the star count.
    storage.SaveText(LEVELS, R"([{"Level": 1, "IsOpened": true, "IsFirstWin": false, "PassingTime": 40, "StarCount": -100}])");
    // Read before the session starts, because the start-up puts the mended list in this file's
    // place.
    const std::string original = PlatformTestFiles::ReadAll(sandbox.DataFolder() / LEVELS);
    LevelCollection campaign = Campaign();
    Session session(storage, campaign);

    const std::vector<std::filesystem::path> kept = PlatformTestFiles::KeptFilesIn(sandbox.DataFolder());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(kept[0].filename().string().starts_with("LevelsData."));
    EXPECT_EQ(PlatformTestFiles::ReadAll(kept[0]), original);
    ASSERT_EQ(log->Count(Engine::LogLevel::Warning, "[LevelsData] was mended"), 1);
    // The warning gives the full path of the kept file, so the original can be found from the log
    // alone.
    EXPECT_TRUE(log->Contains(Engine::LogLevel::Warning, kept[0].string()));
    auto levels = storage.LoadData(LEVELS, std::vector<LevelData>{});
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels[0].StarCount(), 0);
    EXPECT_FALSE(log->Contains(Engine::LogLevel::Error, ""));
}

} // namespace

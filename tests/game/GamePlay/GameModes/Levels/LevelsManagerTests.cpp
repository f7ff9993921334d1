/*
 * Checks how a level's outcome turns into stored progress and paid rewards. The fixture wires a
 * manager to an in-memory store, a currency service and a catalogue of three equal levels. A test
 * may seed the store or change the catalogue first; it then calls Start, wins or loses, and looks
 * at the balance, the last reward result and the stored list. For stars the result shown and the
 * amount paid can differ, so both are checked. The reward arithmetic is tested on its own at the
 * end, with tables of edge cases.
 */
#include "GamePlay/GameModes/Levels/LevelCollection.h"
#include "GamePlay/GameModes/Levels/LevelRewards.h"
#include "GamePlay/GameModes/Levels/LevelsManager.h"
#include "Services/Currency/CurrencyService.h"
#include "Services/Storage/StorageConstants.h"
#include "UI/Widgets/CurrencyCollection.h"

#include "engine/Core/Log.h"

#include "game/Services/Timer/MemoryStorage.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using GamePlay::GameModes::Levels::LevelCollection;
using GamePlay::GameModes::Levels::LevelConfig;
using GamePlay::GameModes::Levels::LevelData;
using GamePlay::GameModes::Levels::LevelRewards;
using GamePlay::GameModes::Levels::LevelsManager;
using GamePlay::Map::Rooms::RoomType;
using Services::Currency::CurrencyType;
using Services::Storage::StorageConstants;

// A level with a single coin reward. The default divisor of 3 is the one the numbers for later
// wins rest on.
LevelConfig Level(std::vector<float> stars, int coins, int divisorAfterFirstWin = 3) {
    LevelConfig config;
    config.TimeForStar = std::move(stars);
    config.Rewards.emplace_back(CurrencyType::Coin, coins);
    config.DivisorAfterFirstWin = divisorAfterFirstWin;
    return config;
}

class LevelsManagerTest : public ::testing::Test {
protected:
    // Manager is not initialised here, so that a test can first seed Storage, change Collection or
    // subscribe to events; Start does it.
    LevelsManagerTest() {
        for (int i = 0; i < 3; ++i) Collection.Levels.push_back(Level({60, 45, 30}, 100));
        Currency.Init();
    }

    LevelsManager& Start() {
        Manager.Init();
        return Manager;
    }

    int Balance(CurrencyType type) { return Currency.GetCurrencyByType(type).Currency(); }
    std::vector<LevelData> Stored() {
        return Storage.LoadData(StorageConstants::LEVELS_DATA_KEY, std::vector<LevelData>{});
    }
    // -1 means that there is no result or no entry for the currency, which keeps both apart from
    // an entry of 0.
    int Reward(CurrencyType type) {
        const auto& result = Manager.GetRewardResult();
        if (!result) return -1;
        auto found = result->Rewards.find(type);
        return found == result->Rewards.end() ? -1 : found->second;
    }

    // The order of these members matters: Currency is built from Storage and Icons, and Manager
    // from Collection, Storage and Currency, so each comes after what it uses and is destroyed
    // before it.
    Engine::ScopedLogCapture Log;
    TimerTests::MemoryStorage Storage;
    UI::Widgets::CurrencyCollection Icons;
    Services::Currency::CurrencyService Currency{Storage, Icons};
    LevelCollection Collection;
    LevelsManager Manager{Collection, Storage, Currency};
};

TEST_F(LevelsManagerTest, AFirstStartSavesEveryLevelClosedThenOpensTheDefaultOnes) {
    std::vector<int> opened;
    // Subscribed before Start, because the default levels open during Init.
    Manager.OnLevelOpened.Subscribe([&](int level) { opened.push_back(level); });
    Start();
    ASSERT_EQ(Manager.Levels.size(), 3u);
    EXPECT_EQ(opened, std::vector<int>{1});
    // No level is won yet; the count matches the opened levels.
    EXPECT_EQ(Manager.GetCompletedLevelsCount(), 1);
    EXPECT_EQ(Manager.SelectedLevelForGame(), 1);
    EXPECT_FALSE(Manager.GetRewardResult());

    auto stored = Stored();
    ASSERT_EQ(stored.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(stored[i].Level(), i + 1);
        EXPECT_EQ(stored[i].IsOpened(), i == 0);
        EXPECT_TRUE(stored[i].IsFirstWin());
        // An unplayed level holds a huge time, so that a real win is faster and replaces it.
        EXPECT_EQ(stored[i].PassingTime(), 2147483648.0f);
        EXPECT_EQ(stored[i].StarCount(), 0);
    }
    // The record's layout, which the campaign map and the battle HUD read too.
    const std::string& json = Storage.Records.at(StorageConstants::LEVELS_DATA_KEY);
    // The first positions of the quoted keys in the text stand for the order of the fields.
    const auto level = json.find("\"Level\""), isOpened = json.find("\"IsOpened\""),
               firstWin = json.find("\"IsFirstWin\""), time = json.find("\"PassingTime\""),
               stars = json.find("\"StarCount\"");
    EXPECT_LT(level, isOpened);
    EXPECT_LT(isOpened, firstWin);
    EXPECT_LT(firstWin, time);
    EXPECT_LT(time, stars);
}

TEST_F(LevelsManagerTest, AStoredListShorterThanTheCatalogueKeepsItsEntriesAndGainsTheNewLevelsClosed) {
    // The fields are level, opened, passing time, first win and stars, so level 1 was won in 40
    // with 2 stars.
    Storage.SaveData(StorageConstants::LEVELS_DATA_KEY,
                     std::vector<LevelData>{{1, true, 40.0f, false, 2}, {2, true, 70.0f, false, 1}});
    Start();
    ASSERT_EQ(Manager.Levels.size(), 3u);
    auto stored = Stored();
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[0].PassingTime(), 40.0f);
    EXPECT_EQ(stored[0].StarCount(), 2);
    EXPECT_FALSE(stored[0].IsFirstWin());
    EXPECT_TRUE(stored[1].IsOpened());
    EXPECT_EQ(stored[1].PassingTime(), 70.0f);
    EXPECT_EQ(stored[1].StarCount(), 1);
    EXPECT_EQ(stored[2].Level(), 3);
    EXPECT_FALSE(stored[2].IsOpened());
    EXPECT_TRUE(stored[2].IsFirstWin());
    EXPECT_EQ(stored[2].PassingTime(), LevelData::DEFAULT_PASSING_TIME);
    EXPECT_EQ(stored[2].StarCount(), 0);
    EXPECT_EQ(Manager.GetCompletedLevelsCount(), 2);
}

TEST_F(LevelsManagerTest, AStoredListAsLongAsTheCatalogueIsUsedAsItIs) {
    // Level 3 has a time yet still awaits its first win, a mix that freshly made entries would not
    // show.
    const std::vector<LevelData> saved{{1, true, 40.0f, false, 2}, {2, true, 70.0f, false, 1}, {3, true, 9.0f, true, 0}};
    Storage.SaveData(StorageConstants::LEVELS_DATA_KEY, saved);
    Start();
    ASSERT_EQ(Manager.Levels.size(), 3u);
    EXPECT_EQ(Manager.Levels[1].PassingTime(), 70.0f);
    EXPECT_EQ(Manager.Levels[1].StarCount(), 1);
    EXPECT_EQ(Manager.Levels[2].PassingTime(), 9.0f);
    EXPECT_TRUE(Manager.Levels[2].IsFirstWin());
    EXPECT_EQ(Manager.GetCompletedLevelsCount(), 3);
}

TEST_F(LevelsManagerTest, AFirstWinPaysWholeRewardsAndLaterWinsTheDividedOnes) {
    Start();
    Manager.CompleteLevel(50);
    EXPECT_EQ(Balance(CurrencyType::Coin), 100);
    EXPECT_EQ(Reward(CurrencyType::Coin), 100);
    EXPECT_EQ(Manager.GetCompletedLevelsCount(), 2);
    // The selection stays on level 1, so this is its second win: 100 / 3 is 33, and 100 + 33 is
    // 133. The slower 55 does not replace the stored 50.
    Manager.CompleteLevel(55);
    EXPECT_EQ(Balance(CurrencyType::Coin), 133);
    EXPECT_EQ(Reward(CurrencyType::Coin), 33);

    auto stored = Stored();
    EXPECT_FALSE(stored[0].IsFirstWin());
    EXPECT_EQ(stored[0].PassingTime(), 50.0f);
    EXPECT_TRUE(stored[1].IsOpened());
}

TEST_F(LevelsManagerTest, StarsPayOnlyWhatBeatsTheStoredCountAndNothingOnceAllAreEarned) {
    Start();
    Manager.CompleteLevel(45);  // a time equal to a threshold does not beat it: one star
    EXPECT_EQ(Balance(CurrencyType::Star), 1);
    EXPECT_EQ(Reward(CurrencyType::Star), 1);
    EXPECT_EQ(Manager.Levels[0].StarCount(), 1);
    // 20 beats 60, 45 and 30. The result shows all 3 stars, but the balance gains just the 2 above
    // the stored 1.
    Manager.CompleteLevel(20);
    EXPECT_EQ(Balance(CurrencyType::Star), 3);
    EXPECT_EQ(Reward(CurrencyType::Star), 3);
    EXPECT_EQ(Manager.Levels[0].StarCount(), 3);
    Manager.CompleteLevel(10);
    EXPECT_EQ(Balance(CurrencyType::Star), 3);
    // Once the stored count is 3 there is no star entry at all, rather than one of 0.
    EXPECT_EQ(Reward(CurrencyType::Star), -1);
    EXPECT_EQ(Stored()[0].StarCount(), 3);
}

TEST_F(LevelsManagerTest, ASlowerWinKeepsTheBestStarsAndTime) {
    Storage.SaveData(StorageConstants::LEVELS_DATA_KEY,
                     std::vector<LevelData>{{1, true, 35.0f, false, 2}, {2, false, 1e9f, true, 0}, {3, false, 1e9f, true, 0}});
    Start();
    Manager.CompleteLevel(50);
    // 50 beats 60 alone, one star against the 2 stored: the result still shows it, but nothing is
    // paid.
    EXPECT_EQ(Balance(CurrencyType::Star), 0);
    EXPECT_EQ(Reward(CurrencyType::Star), 1);
    EXPECT_EQ(Manager.Levels[0].StarCount(), 2);
    EXPECT_EQ(Manager.Levels[0].PassingTime(), 35.0f);
}

TEST_F(LevelsManagerTest, WinningTheLastLevelStoresItsResultAndLogsTheMissingNextLevel) {
    Start();
    // Level 3 is still closed here, and selecting it works all the same.
    Manager.SelectLevel(3);
    Manager.CompleteLevel(25);
    // The index counts from 0, so 3 would be a fourth level. The win must be stored despite the
    // error.
    EXPECT_TRUE(Log->Contains(Engine::LogLevel::Error, "Level index 3 is out of bounds."));
    auto stored = Stored();
    EXPECT_EQ(stored[2].PassingTime(), 25.0f);
    EXPECT_EQ(stored[2].StarCount(), 3);
    EXPECT_FALSE(stored[2].IsFirstWin());
}

TEST_F(LevelsManagerTest, ALossPaysTheConsolationAndLeavesTheLevelAlone) {
    Collection.LoseLevelDivisor = 2;
    Collection.Levels[0].Rewards.emplace_back(CurrencyType::Crystal, 1);
    Start();
    // Kept as raw text, so that a change to any field of any level would show below.
    const std::string before = Storage.Records.at(StorageConstants::LEVELS_DATA_KEY);
    Manager.CharacterDie(0.7f);
    // 0.7 of 100 is 70, and 70 / 2 is 35.
    EXPECT_EQ(Balance(CurrencyType::Coin), 35);
    EXPECT_EQ(Reward(CurrencyType::Coin), 35);
    // 1 / 2 is 0: the currency still gets its entry.
    EXPECT_EQ(Reward(CurrencyType::Crystal), 0);
    EXPECT_EQ(Storage.Records.at(StorageConstants::LEVELS_DATA_KEY), before);
    EXPECT_TRUE(Manager.Levels[0].IsFirstWin());
}

TEST_F(LevelsManagerTest, ARunWithADivisorOfZeroPaysNothingAndDoesNotFail) {
    Collection.Levels[0].DivisorAfterFirstWin = 0;
    Start();
    Manager.CharacterDie(1.0f);  // the catalogue's lose divisor is 0 by default
    EXPECT_EQ(Reward(CurrencyType::Coin), 0);
    // The first win pays the whole 100 without using the divisor; the second meets the divisor of
    // 0 and pays 0. A time of 100 beats no threshold, so no stars come in.
    Manager.CompleteLevel(100);
    Manager.CompleteLevel(100);
    EXPECT_EQ(Reward(CurrencyType::Coin), 0);
    EXPECT_EQ(Balance(CurrencyType::Coin), 100);
}

struct DivideCase {
    const char* Name;
    int Value;
    int Divisor;
    int Expected;
};

class RewardDivision : public ::testing::TestWithParam<DivideCase> {};

TEST_P(RewardDivision, TruncatesTowardZeroAndGivesZeroForAZeroDivisor) {
    const DivideCase& c = GetParam();
    EXPECT_EQ(LevelRewards::DivideReward(c.Value, c.Divisor), c.Expected);
}

// Plain int division would be undefined for the last three: two divide by zero, and INT_MIN / -1
// is one more than an int can hold, so INT_MAX is expected instead.
INSTANTIATE_TEST_SUITE_P(Cases, RewardDivision,
                         ::testing::Values(DivideCase{"Exact", 90, 3, 30}, DivideCase{"Truncated", 100, 3, 33},
                                           DivideCase{"NegativeTowardZero", -100, 3, -33},
                                           DivideCase{"ByZero", 100, 0, 0}, DivideCase{"ZeroByZero", 0, 0, 0},
                                           DivideCase{"LowestByMinusOne", INT_MIN, -1, INT_MAX}),
                         [](const ::testing::TestParamInfo<DivideCase>& info) { return info.param.Name; });

struct ScaleCase {
    const char* Name;
    int Value;
    float Share;
    int Expected;
};

class RewardScaling : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(RewardScaling, RoundsInSinglePrecisionWithTiesToEven) {
    const ScaleCase& c = GetParam();
    EXPECT_EQ(LevelRewards::ScaleReward(c.Value, c.Share), c.Expected);
}

// 5 * 0.5 is 2.5 and goes to the even 2, while 1.5 goes up to 2. 0.7f lies slightly below 0.7, but
// the float product with 5 rounds to exactly 3.5 and so gives 4; in double precision it would stay
// under 3.5 and give 3. NaN has no integer value and becomes 0, and a product too large for an int
// is capped.
INSTANTIATE_TEST_SUITE_P(
    Cases, RewardScaling,
    ::testing::Values(ScaleCase{"HalfDownToEven", 5, 0.5f, 2}, ScaleCase{"HalfUpToEven", 5, 0.7f, 4},
                      ScaleCase{"ThreeHalvesToTwo", 3, 0.5f, 2}, ScaleCase{"Whole", 10, 1.0f, 10},
                      ScaleCase{"Nothing", 10, 0.0f, 0}, ScaleCase{"BelowHalf", 10, 0.04f, 0},
                      ScaleCase{"NotANumber", 10, std::numeric_limits<float>::quiet_NaN(), 0},
                      ScaleCase{"BeyondAnInt", INT_MAX, 4.0f, INT_MAX}),
    [](const ::testing::TestParamInfo<ScaleCase>& info) { return info.param.Name; });

// A lower time is better, and equality does not count: 45 beats 60 alone, and 60 beats nothing. An
// empty list gives 0.
TEST(LevelStars, CountsTheThresholdsStrictlyBeatenInAnyOrder) {
    EXPECT_EQ(LevelRewards::StarsCount({60, 45, 30}, 45), 1);
    EXPECT_EQ(LevelRewards::StarsCount({30, 60, 45}, 20), 3);
    EXPECT_EQ(LevelRewards::StarsCount({60, 45, 30}, 60), 0);
    EXPECT_EQ(LevelRewards::StarsCount({}, 1), 0);
}

} // namespace

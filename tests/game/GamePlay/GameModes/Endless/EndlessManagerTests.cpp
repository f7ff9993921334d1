/*
 * Checks how the endless mode turns an attempt's score and caught stars into coins, stored records
 * and a daily star allowance. The fixture joins the manager to storage held in memory, a real
 * currency service and a timer whose daily event the tests raise by hand. Init reads the stored
 * state, Initialize marks the star balance an attempt starts from, and EndAttempt settles the
 * attempt against that mark. Tests that need stored data therefore write it before Init, and stars
 * are earned between Initialize and EndAttempt. The last tests leave the fixture for the score
 * draws of a config, the shipped content and the start-up order.
 */
#include "GameRuntime.h"
#include "GamePlay/GameModes/Endless/EndlessCollection.h"
#include "GamePlay/GameModes/Endless/EndlessManager.h"
#include "GamePlay/GameModes/Endless/EndlessRewards.h"
#include "GamePlay/GameModes/Levels/LevelsManager.h"
#include "Installers/ILoadingInitialization.h"
#include "Installers/ProjectContext.h"
#include "Services/Currency/CurrencyService.h"
#include "UI/Widgets/CurrencyCollection.h"

#include "game/Services/Timer/MemoryStorage.h"
#include "game/UI/BattleUIFakes.h"

#include "engine/App/Application.h"
#include "engine/Container/Container.h"
#include "engine/Core/Log.h"
#include "engine/Platform/ScopedPlatformSandbox.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using GamePlay::GameModes::Endless::EndlessCollection;
using GamePlay::GameModes::Endless::EndlessConfig;
using GamePlay::GameModes::Endless::EndlessManager;
using GamePlay::GameModes::Endless::EndlessRewards;
using GamePlay::GameModes::Endless::GameDifficultyType;
using Services::Currency::CurrencyType;

// Stored names and forms, written out: a change here breaks the players' saves.
const std::string ENDLESS_DATA = "EndlessData";
const std::string STARS = "EndlessStarsAvailableForPickup";
const std::string ZERO_RECORDS = "{\n  \"Easy\": 0,\n  \"Middle\": 0,\n  \"Hard\": 0\n}";

// Gives round numbers to count with: the multiplier starts at 1 and grows by 0.5 for 100 points,
// and 50 points are worth 10 coins. A score of 200 is 4 units, so 40 coins, times 1 + 2 * 0.5 = 2,
// which makes 80.
EndlessConfig Config(GameDifficultyType type) {
    EndlessConfig config;
    config.GameDifficultyType = type;
    config.StartRewardsMultiplier = 1;
    config.MultiplierIncrease = {100, 0.5f};
    config.RewardsByScore.emplace_back(CurrencyType::Coin, glm::ivec2{50, 10});
    return config;
}

class EndlessManagerTest : public ::testing::Test {
protected:
    // Manager is already built when this body runs, so it has to see the configs and the star
    // limit through its reference to Collection. Tests rely on the same when they change
    // Collection before Init.
    EndlessManagerTest() {
        Collection.MaxStarsByDay = 5;
        for (GameDifficultyType type : {GameDifficultyType::Easy, GameDifficultyType::Middle, GameDifficultyType::Hard}) {
            Collection.EndlessConfigs.push_back(Config(type));
        }
        Currency.Init();
    }

    int Balance(CurrencyType type) { return Currency.GetCurrencyByType(type).Currency(); }
    // The last attempt's total of a currency; -1 when it lists none.
    int Reward(CurrencyType type) {
        // -1 stands for two cases, no attempt ended yet and a currency missing from the list. A
        // listed amount of 0 stays 0, and the reward cases depend on that difference.
        const auto& result = Manager.GetRewardResult();
        if (!result) return -1;
        auto found = result->Rewards.find(type);
        return found == result->Rewards.end() ? -1 : found->second;
    }

    Engine::ScopedLogCapture Log;
    TimerTests::MemoryStorage Storage;
    UI::Widgets::CurrencyCollection Icons;
    // Member order matters from here on: Currency takes Storage and Icons, and Manager takes
    // Collection, Storage, Currency and Timer, so each is declared after what it refers to and
    // destroyed before it.
    Services::Currency::CurrencyService Currency{Storage, Icons};
    BattleUITests::SetStopwatches Timer;
    EndlessCollection Collection;
    EndlessManager Manager{Collection, Storage, Currency, Timer};
};

TEST_F(EndlessManagerTest, AFirstStartHasZeroRecordsAndWritesTheFullAllowance) {
    std::vector<int> announced;
    // Subscribed before Init, because the start-up itself announces the allowance once.
    Manager.OnStarsUpdated.Subscribe([&](int stars) { announced.push_back(stars); });
    Manager.Init();
    EXPECT_EQ(Manager.RecordScore, (EndlessManager::Records{{GameDifficultyType::Easy, 0},
                                                            {GameDifficultyType::Middle, 0},
                                                            {GameDifficultyType::Hard, 0}}));
    EXPECT_EQ(Manager.StarsAvailableForPickup(), 5);
    EXPECT_EQ(Storage.Records.at(STARS), "5");
    // Only the allowance is written at a first start. The zero records stay in memory until a
    // score beats one of them.
    EXPECT_FALSE(Storage.Records.contains(ENDLESS_DATA));
    EXPECT_EQ(announced, std::vector<int>{5});
    EXPECT_EQ(Manager.SelectedDifficultyForGame(), GameDifficultyType::Easy);
    EXPECT_EQ(Manager.GetBestRecord(), 0);
    EXPECT_FALSE(Manager.GetRewardResult());
}

TEST_F(EndlessManagerTest, StoredRecordsAndAllowanceAreReadInTheirStoredForm) {
    Storage.Records[ENDLESS_DATA] = R"({"Easy": 120, "Middle": 40, "Hard": 300})";
    Storage.Records[STARS] = "2";
    Manager.Init();
    EXPECT_EQ(Manager.RecordScore.at(GameDifficultyType::Hard), 300);
    // The best record is the highest of the three difficulties, whichever is selected, while
    // CurrentRecordScore follows the selection: 300 against 40 for Middle.
    EXPECT_EQ(Manager.GetBestRecord(), 300);
    EXPECT_EQ(Manager.StarsAvailableForPickup(), 2);
    Manager.SelectDifficulty(GameDifficultyType::Middle);
    EXPECT_EQ(Manager.CurrentRecordScore(), 40);
}

TEST_F(EndlessManagerTest, AStoredRecordLackingADifficultyGainsItAtZero) {
    Storage.Records[ENDLESS_DATA] = R"({"Easy": 120, "Hard": 300})";
    Manager.Init();
    EXPECT_EQ(Manager.RecordScore, (EndlessManager::Records{{GameDifficultyType::Easy, 120},
                                                            {GameDifficultyType::Middle, 0},
                                                            {GameDifficultyType::Hard, 300}}));
    EXPECT_TRUE(Log->Contains(Engine::LogLevel::Warning, "\"Middle\" missing, set to 0"));
    Manager.SelectDifficulty(GameDifficultyType::Middle);
    // 10 beats the 0 that was filled in, so this attempt is a new record and causes a save.
    Manager.EndAttempt(10);
    // The record is written whole again.
    EXPECT_EQ(Storage.Records.at(ENDLESS_DATA), "{\n  \"Easy\": 120,\n  \"Middle\": 10,\n  \"Hard\": 300\n}");
}

TEST_F(EndlessManagerTest, AStoredAllowanceBelowZeroIsReadAsZero) {
    Storage.Records[STARS] = "-3";
    Manager.Init();
    EXPECT_EQ(Manager.StarsAvailableForPickup(), 0);
    // The corrected value is also written back, so the negative one does not outlive the start-up.
    EXPECT_EQ(Storage.Records.at(STARS), "0");
}

TEST_F(EndlessManagerTest, ANewRecordIsStoredBeforeItIsAnnouncedAndPaysItsRewards) {
    Manager.Init();
    Manager.SelectDifficulty(GameDifficultyType::Hard);
    std::string storedAtEvent;
    std::vector<std::pair<GameDifficultyType, int>> changes;
    Manager.OnScoreRecordChanged.Subscribe([&](GameDifficultyType type, int score) {
        changes.emplace_back(type, score);
        // Storage is read inside the handler, since a look after EndAttempt could not tell whether
        // the save or the announcement came first.
        storedAtEvent = Storage.Records.at(ENDLESS_DATA);
    });
    Manager.Initialize();
    Manager.EndAttempt(200);
    EXPECT_EQ(changes, (std::vector<std::pair<GameDifficultyType, int>>{{GameDifficultyType::Hard, 200}}));
    EXPECT_EQ(storedAtEvent, "{\n  \"Easy\": 0,\n  \"Middle\": 0,\n  \"Hard\": 200\n}");
    EXPECT_EQ(Manager.CurrentRecordScore(), 200);
    EXPECT_EQ(Balance(CurrencyType::Coin), 80);
    EXPECT_EQ(Reward(CurrencyType::Coin), 80);
}

TEST_F(EndlessManagerTest, AScoreEqualToTheRecordNeitherAnnouncesNorSavesButStillPays) {
    // The stored text is on one line, unlike the indented form the manager writes, so finding it
    // unchanged afterwards also shows that no save rewrote it.
    Storage.Records[ENDLESS_DATA] = R"({"Easy": 200, "Middle": 0, "Hard": 0})";
    Manager.Init();
    int changes = 0;
    Manager.OnScoreRecordChanged.Subscribe([&](GameDifficultyType, int) { ++changes; });
    // Counted after Init, which writes the allowance itself.
    const int saves = Storage.SaveCount;
    Manager.Initialize();
    Manager.EndAttempt(200);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(Storage.Records.at(ENDLESS_DATA), R"({"Easy": 200, "Middle": 0, "Hard": 0})");
    // The coins and the allowance, not the records.
    EXPECT_EQ(Storage.SaveCount, saves + 2);
    EXPECT_EQ(Balance(CurrencyType::Coin), 80);
}

TEST_F(EndlessManagerTest, CaughtStarsComeOffTheAllowanceWhichIsSavedAndAnnounced) {
    // The balance of 10 held before the attempt must not count as caught. Only the rise from 10 to
    // 13 does, which leaves 5 - 3 = 2 of the allowance.
    Currency.GetCurrencyByType(CurrencyType::Star).SetCurrency(10);
    Manager.Init();
    Manager.Initialize();
    Currency.GetCurrencyByType(CurrencyType::Star).EarnCurrency(3);
    std::vector<int> announced;
    Manager.OnStarsUpdated.Subscribe([&](int stars) { announced.push_back(stars); });
    Manager.EndAttempt(0);
    EXPECT_EQ(Manager.StarsAvailableForPickup(), 2);
    EXPECT_EQ(Storage.Records.at(STARS), "2");
    EXPECT_EQ(announced, std::vector<int>{2});
    EXPECT_EQ(Reward(CurrencyType::Star), 3);
    EXPECT_EQ(Reward(CurrencyType::Coin), -1) << "a score below the unit lists nothing";
}

TEST_F(EndlessManagerTest, TheAllowanceNeverGoesBelowZero) {
    Storage.Records[STARS] = "1";
    Manager.Init();
    Manager.Initialize();
    // 4 stars against an allowance of 1 would give -3, so the allowance stops at 0. The result
    // still lists the 4 that were earned.
    Currency.GetCurrencyByType(CurrencyType::Star).EarnCurrency(4);
    Manager.EndAttempt(0);
    EXPECT_EQ(Manager.StarsAvailableForPickup(), 0);
    EXPECT_EQ(Storage.Records.at(STARS), "0");
    EXPECT_EQ(Reward(CurrencyType::Star), 4);
}

TEST_F(EndlessManagerTest, TheDailyEventRefillsTheAllowanceWithoutCarryingOver) {
    Storage.Records[STARS] = "1";
    Manager.Init();
    // The refill sets the allowance to the daily maximum instead of adding to it: the 1 left over
    // gives 5, not 6. The attempt below then takes 2 from 5.
    Timer.OnDailyEvent().Invoke();
    EXPECT_EQ(Manager.StarsAvailableForPickup(), 5);
    EXPECT_EQ(Storage.Records.at(STARS), "5");
    // The rewards count from the refilled allowance.
    Manager.Initialize();
    Currency.GetCurrencyByType(CurrencyType::Star).EarnCurrency(2);
    Manager.EndAttempt(0);
    EXPECT_EQ(Manager.StarsAvailableForPickup(), 3);
}

TEST_F(EndlessManagerTest, DisposedItNoLongerListensToTheDayAndAStartAgainListensOnce) {
    Manager.Init();
    // The second Init must not add a second subscription to the daily event, or one new day would
    // be announced twice.
    Manager.Init();
    int announced = 0;
    Manager.OnStarsUpdated.Subscribe([&](int) { ++announced; });
    Timer.OnDailyEvent().Invoke();
    EXPECT_EQ(announced, 1);
    Manager.Dispose();
    Timer.OnDailyEvent().Invoke();
    EXPECT_EQ(announced, 1);
}

TEST_F(EndlessManagerTest, AFailedSaveIsLoggedAndTheSessionGoesOn) {
    Manager.Init();
    // Set after Init, so the start-up still saves normally and the failure meets the new record of
    // 30. That record is kept in memory although it is not stored.
    Storage.FailSaves = true;
    Manager.EndAttempt(30);
    EXPECT_EQ(Manager.CurrentRecordScore(), 30);
    EXPECT_TRUE(Log->Contains(Engine::LogLevel::Error, "[EndlessData] could not be saved (disk full)"));
}

TEST_F(EndlessManagerTest, ADifficultyWithoutAConfigPaysNoScoreButCountsItsStars) {
    // Takes away Hard, the last config the fixture added. Its record can still be selected and
    // played, but no score rewards can be looked up for it.
    Collection.EndlessConfigs.pop_back();
    Manager.Init();
    Manager.SelectDifficulty(GameDifficultyType::Hard);
    Manager.Initialize();
    Currency.GetCurrencyByType(CurrencyType::Star).EarnCurrency(1);
    Manager.EndAttempt(500);
    EXPECT_EQ(Balance(CurrencyType::Coin), 0);
    EXPECT_EQ(Manager.StarsAvailableForPickup(), 4);
    EXPECT_TRUE(Log->Contains(Engine::LogLevel::Error, "no config of its difficulty"));
}

// ---- the score rewards

struct RewardCase {
    const char* Name;
    float StartMultiplier;
    // x is the score step and y what each step adds to the multiplier.
    glm::vec2 Increase;
    // x is the score one unit takes and y the coins paid for it.
    glm::ivec2 UnitAndAmount;
    int Score;
    // -1: the entry is not listed (the score is below its unit).
    int Paid;
    bool Logged = false;
};

// Once a score reaches one whole unit, fractions of a unit count too: 10 points at 4 a unit are
// 2.5 units, and the half goes to the even 2. A unit of 0 is listed with 0 coins and no warning,
// whereas amounts that are negative, infinite or beyond an int, such as 1000 * 1000 * 1e30, pay 0
// and log one.
const RewardCase REWARD_CASES[] = {
    {"m 2 times 4 units of 10", 1, {100, 0.5f}, {50, 10}, 200, 80},
    {"below the unit", 1, {100, 0.5f}, {50, 10}, 40, -1},
    {"2.5 rounds to the even 2", 1, {1, 0}, {4, 1}, 10, 2},
    {"3.5 rounds to 4", 1, {1, 0}, {4, 1}, 14, 4},
    {"exactly one unit", 1, {1, 0}, {4, 3}, 4, 3},
    {"a multiplier step of 0 adds nothing", 1, {0, 0.5f}, {10, 1}, 100, 10},
    {"a score unit of 0 pays 0", 1, {1, 0}, {0, 10}, 100, 0},
    {"too large pays 0", 1e30f, {1, 0}, {1, 1000}, 1000, 0, true},
    {"not finite pays 0", std::numeric_limits<float>::infinity(), {1, 0}, {1, 1}, 10, 0, true},
    {"below 0 pays 0", -1, {1, 0}, {1, 1}, 10, 0, true},
};

// Takes only the parameter interface, because the fixture already derives from the test base
// class.
class EndlessRewardCases : public EndlessManagerTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(EndlessRewardCases, PayAsTheScoreAndMultiplierGive) {
    const RewardCase& c = GetParam();
    // Every difficulty gets the same numbers, so the case does not depend on which one is
    // selected.
    for (EndlessConfig& config : Collection.EndlessConfigs) {
        config.StartRewardsMultiplier = c.StartMultiplier;
        config.MultiplierIncrease = c.Increase;
        config.RewardsByScore = {{CurrencyType::Coin, c.UnitAndAmount}};
    }
    Manager.Init();
    Manager.Initialize();
    Manager.EndAttempt(c.Score);
    EXPECT_EQ(Reward(CurrencyType::Coin), c.Paid);
    // An unlisted reward reads as -1 but leaves the balance at 0.
    EXPECT_EQ(Balance(CurrencyType::Coin), std::max(0, c.Paid));
    EXPECT_EQ(Log->Contains(Engine::LogLevel::Warning, "cannot be paid: it pays 0"), c.Logged);
}

INSTANTIATE_TEST_SUITE_P(Rewards, EndlessRewardCases, ::testing::ValuesIn(REWARD_CASES),
                         [](const auto& info) { return TestSupport::CaseName(info.index, info.param.Name); });

TEST(EndlessConfig, StarScoresAreDrawnInEachRangeInRangeOrder) {
    EndlessConfig config;
    EXPECT_EQ(config.GetRandomScoresToStar(), (std::vector<int>{0, 0, 0})) << "three stars of (0, 0) by default";
    // The second range lies below the first, so sorted results would fail the bounds below. The
    // upper end of a range is left out: {100, 200} gives 100 to 199.
    config.SetScoresToStar({{100, 200}, {50, 80}});
    bool lowFirst = false, highFirst = false, topSecond = false;
    for (int i = 0; i < 300; ++i) {
        const std::vector<int> scores = config.GetRandomScoresToStar();
        ASSERT_EQ(scores.size(), 2u);
        EXPECT_GE(scores[0], 100);
        EXPECT_LE(scores[0], 199);
        EXPECT_GE(scores[1], 50);
        EXPECT_LE(scores[1], 79);
        lowFirst |= scores[0] == 100;
        highFirst |= scores[0] == 199;
        topSecond |= scores[1] == 79;
    }
    EXPECT_TRUE(lowFirst && highFirst && topSecond) << "both ends of a range come out";
}

// ---- the shipped content and the start-up

TEST(EndlessContent, TheShippedRunsOpenEasyAtOnceAndTheOthersAfterAFewLevels) {
    const EndlessCollection collection = EndlessCollection::Load();
    EXPECT_GT(collection.MaxStarsByDay, 0);
    // Easy needs no completed level, and the next two checks make the needed count rise strictly
    // from Easy through Middle to Hard.
    EXPECT_EQ(collection.GetEndlessConfigByType(GameDifficultyType::Easy)->CountCompletedLevelToUnlock, 0);
    EXPECT_GT(collection.GetEndlessConfigByType(GameDifficultyType::Middle)->CountCompletedLevelToUnlock, 0);
    EXPECT_GT(collection.GetEndlessConfigByType(GameDifficultyType::Hard)->CountCompletedLevelToUnlock,
              collection.GetEndlessConfigByType(GameDifficultyType::Middle)->CountCompletedLevelToUnlock);
    // Hard is visibly denser: a larger budget from its first dangerous room on.
    for (float index : {0.0f, 10.0f, 40.0f}) {
        EXPECT_GT(collection.GetEndlessConfigByType(GameDifficultyType::Hard)->CurrencyForBuyEnemies.Evaluate(index),
                  collection.GetEndlessConfigByType(GameDifficultyType::Easy)->CurrencyForBuyEnemies.Evaluate(index))
            << index;
    }
}

TEST(EndlessStartUp, TheEndlessServiceStartsRightAfterTheLevelService) {
    Engine::ScopedPlatformSandbox sandbox;
    Engine::Application app;
    GameRuntime game{app, false};
    Engine::Container& project = Installers::ProjectContext::Ensure().Container();
    const auto services = project.ResolveAll<Installers::ILoadingInitialization>();
    // -1 means not found. The check on levels has to come before the comparison, since a missing
    // level service with the endless one at index 0 would otherwise satisfy levels + 1.
    int levels = -1, endless = -1;
    for (std::size_t i = 0; i < services.size(); ++i) {
        if (dynamic_cast<GamePlay::GameModes::Levels::LevelsManager*>(services[i])) levels = static_cast<int>(i);
        if (dynamic_cast<EndlessManager*>(services[i])) endless = static_cast<int>(i);
    }
    ASSERT_GE(levels, 0);
    EXPECT_EQ(endless, levels + 1);
    // The interface and the class must resolve to one object, or callers of the two would see
    // different records and allowances.
    EXPECT_EQ(&project.Resolve<GamePlay::GameModes::Endless::IEndlessManager>(), &project.Resolve<EndlessManager>());
}

} // namespace

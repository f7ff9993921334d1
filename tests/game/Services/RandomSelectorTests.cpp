/*
 * Checks a selector with two ways to draw at random: one avoids just the previous pick, the other
 * goes through the list in rounds. Most of the rules concern the edges: a list of one, duplicates,
 * an empty list, and the very first pick, when there is no previous one. The captured log shows
 * whether a draw had to repeat itself or had nothing to give.
 */
#include "Services/RandomSelector.h"
#include "engine/Core/Log.h"
#include "engine/Platform/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using Engine::LogLevel;
using Engine::ScopedLogCapture;
using Services::RandomSelector;

namespace {

// Both texts are matched against the log, so a change of wording in the selector has to be made
// here too.
constexpr const char* ONLY_ONE = "Only one unique object available. Returning it again.";
constexpr const char* NONE_LEFT = "No more unique objects available!";

class RandomSelectorTest : public ::testing::Test {
protected:
    // A fixed seed gives each test the same draws on every run.
    void SetUp() override { Engine::Random::Seed(1234); }
    ScopedLogCapture Log;
};

TEST_F(RandomSelectorTest, OneItemIsReturnedByBothDrawsWithAWarningEachTime) {
    RandomSelector<std::string> selector{"A"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(selector.GetNonRepeatingRandomObject(), "A");
        EXPECT_EQ(selector.GetUniqueRandomObject(), "A");
    }
    // Three passes of two draws make six warnings, so with a single item even the first draw
    // warns.
    EXPECT_EQ(Log->Count(LogLevel::Warning, ONLY_ONE), 6);
}

// The first round holds every item; each later round leaves out the item that ended the round
// before it, so no pick ever repeats the one just before it.
TEST_F(RandomSelectorTest, UniqueDrawGivesEveryItemOnceThenNeverRepeatsAcrossRounds) {
    const std::set<std::string> all{"A", "B", "C"};
    RandomSelector<std::string> selector(std::vector<std::string>{"A", "B", "C"});
    std::vector<std::string> picks;
    // 61 picks are one round of three and 29 rounds of two: 3 + 29 * 2.
    for (int i = 0; i < 61; ++i) picks.push_back(selector.GetUniqueRandomObject());

    EXPECT_EQ(std::set<std::string>(picks.begin(), picks.begin() + 3), all);
    for (size_t start = 3; start + 2 <= picks.size(); start += 2) {
        std::set<std::string> expected = all;
        // If the last round ended on "B", this one must hold "A" and "C", in either order.
        expected.erase(picks[start - 1]);
        EXPECT_EQ(std::set<std::string>(picks.begin() + start, picks.begin() + start + 2), expected) << "round at " << start;
    }
    for (size_t i = 1; i < picks.size(); ++i) EXPECT_NE(picks[i], picks[i - 1]) << "call " << i;
    EXPECT_TRUE(Log->Entries.empty());
}

TEST_F(RandomSelectorTest, NonRepeatingDrawOverTwoItemsAlternates) {
    RandomSelector<std::string> selector{"A", "B"};
    std::string previous = selector.GetNonRepeatingRandomObject();
    for (int i = 0; i < 20; ++i) {
        std::string pick = selector.GetNonRepeatingRandomObject();
        // With two items, leaving out the previous pick leaves one choice, so the order is fixed
        // after the first draw.
        EXPECT_EQ(pick, previous == "A" ? "B" : "A");
        previous = pick;
    }
}

TEST_F(RandomSelectorTest, FirstPickOfAFreshSelectorCanBeAnyItem) {
    std::set<int> nonRepeatingFirsts;
    std::set<int> uniqueFirsts;
    // Each pass starts with new selectors, so only first picks are collected. A selector that took
    // its initial state for a previous pick would never start with that item.
    for (int i = 0; i < 200; ++i) {
        RandomSelector<int> selector{1, 2, 3};
        nonRepeatingFirsts.insert(selector.GetNonRepeatingRandomObject());
        RandomSelector<int> other{1, 2, 3};
        uniqueFirsts.insert(other.GetUniqueRandomObject());
    }
    EXPECT_EQ(nonRepeatingFirsts, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(uniqueFirsts, (std::set<int>{1, 2, 3}));
}

// Authored lists may hold one template several times: the draws must hand the previous pick
// back instead of searching forever for a different one.
TEST_F(RandomSelectorTest, ListWithNothingElseThanThePreviousPickReturnsItWithTheWarning) {
    RandomSelector<std::string> nonRepeating{"A", "A", "A"};
    RandomSelector<std::string> unique{"A", "A", "A"};
    EXPECT_EQ(nonRepeating.GetNonRepeatingRandomObject(), "A");
    EXPECT_EQ(unique.GetUniqueRandomObject(), "A");
    // The first pick repeats nothing, so it is silent even though the list holds only "A".
    EXPECT_TRUE(Log->Entries.empty());

    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(nonRepeating.GetNonRepeatingRandomObject(), "A");
        EXPECT_EQ(unique.GetUniqueRandomObject(), "A");
    }
    // Ten draws were made, but at least five warnings are asked for, so not every draw has to log
    // one.
    EXPECT_GE(Log->Count(LogLevel::Warning, ONLY_ONE), 5);
    EXPECT_FALSE(Log->Contains(LogLevel::Error, NONE_LEFT));
}

TEST_F(RandomSelectorTest, NonRepeatingDrawSkipsDuplicatesOfThePreviousPick) {
    RandomSelector<std::string> selector{"A", "A", "B"};
    std::string previous = selector.GetNonRepeatingRandomObject();
    for (int i = 0; i < 10; ++i) {
        std::string pick = selector.GetNonRepeatingRandomObject();
        // Items are compared by value: after one "A" the other "A" does not count as different, so
        // "B" must follow.
        EXPECT_NE(pick, previous);
        previous = pick;
    }
    EXPECT_TRUE(Log->Entries.empty());
}

TEST_F(RandomSelectorTest, EmptyListLogsAnErrorAndReturnsTheDefault) {
    RandomSelector<std::string> selector(std::vector<std::string>{});
    // An empty list gives a default-made string and one error for each draw, two in all.
    EXPECT_EQ(selector.GetUniqueRandomObject(), "");
    EXPECT_EQ(selector.GetNonRepeatingRandomObject(), "");
    EXPECT_EQ(Log->Count(LogLevel::Error, NONE_LEFT), 2);
}

TEST_F(RandomSelectorTest, PointerItemsStartFromNone) {
    int a = 1;
    int b = 2;
    RandomSelector<int*> selector{&a, &b};
    int* first = selector.GetUniqueRandomObject();
    int* second = selector.GetUniqueRandomObject();
    // The default value of a pointer is null, which must not come out as a pick. Two draws also
    // complete the first round, so they must differ.
    EXPECT_NE(first, nullptr);
    EXPECT_NE(second, nullptr);
    EXPECT_NE(first, second);
}

} // namespace

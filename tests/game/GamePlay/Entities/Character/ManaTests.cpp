/*
 * Checks how mana is paid, drained and regained over time. The fixture records each reported value
 * and each reported shortfall, so a test can see the steps in between as well as the final amount.
 * A payment starts a regeneration routine that runs on game time, ticks once per period and ends
 * when the pool is full, which is why tests pay first and then step to just before and just after
 * a tick.
 */
#include "tests/game/GamePlay/Entities/Character/CharacterTestWorld.h"

#include "GamePlay/Entities/Character/Mana.h"

#include <string>
#include <vector>

namespace CharacterTests {
namespace {

// A pool of 10 that regains 3 every 2 s.
class ManaTest : public CharacterWorld {
protected:
    ManaTest() {
        auto spells = BaseSpells(4, 360, 3, 10, 3, 2);
        Pool.Initialize(spells[1], spells[2], 1, 1);
        Pool.OnManaChanged.Subscribe([this](float value) { Changed.push_back(value); });
        Pool.OnMissingMana.Subscribe([this](int missing) { Missing.push_back(missing); });
    }

    Character::Mana Pool{*Runner};
    std::vector<float> Changed;
    std::vector<int> Missing;
};

struct PaymentCase {
    std::string Name;
    float Cost;
    bool Paid;
    float Left;
    std::vector<int> Missing;
};

// In MoreThanThereIs 0.5 is lacking, which is reported as 1, and the pool keeps its 10.
const PaymentCase PAYMENTS[] = {
    {"All", 10, true, 0, {}},
    {"Part", 2.5f, true, 7.5f, {}},
    {"Nothing", 0, true, 10, {}},
    {"MoreThanThereIs", 10.5f, false, 10, {1}},
    {"Negative", -1, false, 10, {-11}},
};

class ManaPayments : public ManaTest, public ::testing::WithParamInterface<PaymentCase> {};

TEST_P(ManaPayments, PaysOnlyWhatThereIsAndReportsTheShortfallRoundedUp) {
    EXPECT_EQ(Pool.TryManaReduction(GetParam().Cost), GetParam().Paid);
    EXPECT_FLOAT_EQ(Pool.ManaValue(), GetParam().Left);
    EXPECT_EQ(Missing, GetParam().Missing);
    // Asked after the payment, so it is judged on what is left: another 2.5 fits into 7.5, but
    // another 10 does not fit into 0.
    EXPECT_EQ(Pool.IsEnoughMana(GetParam().Cost), GetParam().Left - GetParam().Cost >= 0);
}

INSTANTIATE_TEST_SUITE_P(Costs, ManaPayments, ::testing::ValuesIn(PAYMENTS),
                         [](const auto& info) { return info.param.Name; });

TEST_F(ManaTest, RegainsByTicksUpToTheMaximumAndThenStops) {
    EXPECT_FLOAT_EQ(Pool.ManaValue(), 10);
    ASSERT_TRUE(Pool.TryManaReduction(5));
    StepFor(1.98f);
    EXPECT_EQ(Changed, (std::vector<float>{5}));
    StepFor(0.04f);
    EXPECT_EQ(Changed, (std::vector<float>{5, 8}));
    // A payment meanwhile does not reset the timer.
    ASSERT_TRUE(Pool.TryManaReduction(0));
    StepFor(2.0f);
    // The second 8 is the report of the zero payment. The last tick is heard twice, first as the
    // raw sum 8 + 3 = 11 and then as the maximum of 10.
    EXPECT_EQ(Changed, (std::vector<float>{5, 8, 8, 11, 10}));
    EXPECT_FALSE(Pool.IsRegenerating());
    StepFor(4.0f);
    EXPECT_EQ(Changed.size(), 5u);
    // The next payment starts a new routine, whose first tick comes a whole period later.
    ASSERT_TRUE(Pool.TryManaReduction(1));
    StepFor(1.98f);
    EXPECT_FLOAT_EQ(Pool.ManaValue(), 9);
    StepFor(0.04f);
    EXPECT_FLOAT_EQ(Pool.ManaValue(), 10);
}

TEST_F(ManaTest, RegenerationHaltsWhileTheGameIsStopped) {
    ASSERT_TRUE(Pool.TryManaReduction(5));
    Engine::Time::SetTimeScale(0);
    StepFor(5.0f);
    EXPECT_FLOAT_EQ(Pool.ManaValue(), 5);
    Engine::Time::SetTimeScale(1);
    // The 5 s spent stopped are not made up for: one period after the restart brings one tick, 5 +
    // 3 = 8.
    StepFor(2.02f);
    EXPECT_FLOAT_EQ(Pool.ManaValue(), 8);
}

TEST_F(ManaTest, ADrainLargerThanTheManaLeftLeavesExactlyZero) {
    // Unlike TryManaReduction, which refuses a cost it can't cover, this takes what is there and
    // still starts the regeneration.
    Pool.ManaReduction(12.5f);
    EXPECT_FLOAT_EQ(Pool.ManaValue(), 0);
    EXPECT_EQ(Changed, (std::vector<float>{0}));
    EXPECT_TRUE(Pool.IsRegenerating());
}

TEST_F(ManaTest, TutorialManaSetsMaximumAndValueAndTicksAtTheSamePeriod) {
    Pool.SetTutorialMana(20, 5);
    EXPECT_FLOAT_EQ(Pool.MaxMana(), 20);
    EXPECT_FLOAT_EQ(Pool.ManaValue(), 20);
    ASSERT_TRUE(Pool.TryManaReduction(12));
    StepFor(2.02f);
    // 20 - 12 = 8, and one tick of the new amount makes 13, still after 2 s.
    EXPECT_FLOAT_EQ(Pool.ManaValue(), 13);
}

TEST_F(ManaTest, DisposeStopsTheRegeneration) {
    ASSERT_TRUE(Pool.TryManaReduction(5));
    Pool.Dispose();
    StepFor(3.0f);
    EXPECT_FLOAT_EQ(Pool.ManaValue(), 5);
    EXPECT_FALSE(Pool.IsRegenerating());
}

} // namespace
} // namespace CharacterTests

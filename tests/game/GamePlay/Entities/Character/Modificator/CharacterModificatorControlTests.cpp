/*
 * Checks what auras do to a complete character: slowing, speeding up, growing and eating its mana.
 * Tests enter and leave auras by calling the modificator control directly, then read the result
 * from the character's speed, scale and mana. One-tick effects show at once, whereas mana eating
 * runs as a routine and needs time to pass. The later tests check that such effects are withdrawn
 * on reinitialisation and respawn, and that the eating ends with the character.
 */
#include "tests/game/GamePlay/Entities/Character/CharacterTestWorld.h"

#include "GamePlay/Entities/Character/Modificator/CharacterModificatorControl.h"

namespace CharacterTests {
namespace {

using Character::Modificator::ModificatorType;

class CharacterTimedEffectsTest : public CharacterWorld {
protected:
    // Standard speed 4, mana 10 regaining 3 every 2 s.
    Character::CharacterControl& Hero = MakeCharacter();
    Character::Modificator::CharacterModificatorControl& Effects() { return *Hero.ModificatorControl(); }
    Character::CharacterModel& Model() { return *Hero.CharacterModel(); }
    float Speed() { return Model().Move().MovementSpeed(); }
    float Scale() { return Hero.GetTransform().LocalScale.x; }
};

struct AuraStep {
    bool Enter;
    ModificatorType Type;
    float Percent;
    float Speed;  // afterwards
    float Scale;  // afterwards
};

struct AuraCase {
    std::string Name;
    std::vector<AuraStep> Steps;
};

constexpr auto SLOW = ModificatorType::Slow;
constexpr auto FAST = ModificatorType::Fast;
constexpr auto GROW = ModificatorType::GrowUp;

// Among auras of one type the strongest counts, and they don't add up: slowing by 60 and 50 gives
// 4 * (1 - 0.6) = 1.6, and leaving the 60 gives 4 * (1 - 0.5) = 2. Different types do combine: 50
// slower with 50 faster gives 4 * (1 - 0.5 + 0.5) = 4.
const AuraCase AURAS[] = {
    {"SlowersOf60And50", {{true, SLOW, 60, 1.6f, 1}, {true, SLOW, 50, 1.6f, 1}, {false, SLOW, 60, 2, 1},
                          {false, SLOW, 50, 4, 1}}},
    {"FastersOf50And70", {{true, FAST, 50, 6, 1}, {true, FAST, 70, 6.8f, 1}, {false, FAST, 70, 6, 1},
                          {false, FAST, 50, 4, 1}}},
    {"GrowthOf60Then50", {{true, GROW, 60, 4, 1.6f}, {true, GROW, 50, 4, 1.6f}, {false, GROW, 60, 4, 1.5f},
                          {false, GROW, 50, 4, 1}}},
    {"FasterInsideSlower", {{true, SLOW, 50, 2, 1}, {true, FAST, 50, 4, 1}, {false, SLOW, 50, 6, 1},
                            {false, FAST, 50, 4, 1}}},
};

class CharacterAuras : public CharacterTimedEffectsTest, public ::testing::WithParamInterface<AuraCase> {};

TEST_P(CharacterAuras, ChangeSpeedAndSizeByTheStrongestAuraInside) {
    for (const AuraStep& step : GetParam().Steps) {
        step.Enter ? Effects().AddModificatorImpact(step.Type, step.Percent)
                   : Effects().RemoveModificatorImpact(step.Type, step.Percent);
        // Checked after every step, so a wrong value on the way is found even if the last step
        // restores the standard one.
        EXPECT_NEAR(Speed(), step.Speed, 1e-5f) << (step.Enter ? "entering " : "leaving ") << step.Percent;
        EXPECT_NEAR(Scale(), step.Scale, 1e-5f) << (step.Enter ? "entering " : "leaving ") << step.Percent;
    }
}

INSTANTIATE_TEST_SUITE_P(Auras, CharacterAuras, ::testing::ValuesIn(AURAS),
                         [](const auto& info) { return info.param.Name; });

TEST_F(CharacterTimedEffectsTest, ManaIsEatenEveryPeriodOfTheCurrentBite) {
    Character::Mana& mana = Model().Mana();
    Effects().AddCycleModificatorImpact(ModificatorType::ManaEat, 0.5f, 2);
    StepFor(0.46f);
    EXPECT_FLOAT_EQ(mana.ManaValue(), 10) << "the first bite comes one period later";
    StepFor(0.08f);
    EXPECT_FLOAT_EQ(mana.ManaValue(), 8);
    // A second aura with another period takes over, from its own first period.
    Effects().AddCycleModificatorImpact(ModificatorType::ManaEat, 0.3f, 1);
    StepFor(0.62f);
    // Two bites of 1, at 0.3 s and 0.6 s, take 8 to 6. Had the first aura gone on biting as well,
    // 2 more would be gone.
    EXPECT_FLOAT_EQ(mana.ManaValue(), 6);
    // Leaving it resumes the first; leaving that ends the eating.
    Effects().RemoveCycleModificatorImpact(ModificatorType::ManaEat, 0.3f, 1);
    StepFor(0.52f);
    EXPECT_FLOAT_EQ(mana.ManaValue(), 4);
    Effects().RemoveCycleModificatorImpact(ModificatorType::ManaEat, 0.5f, 2);
    float left = mana.ManaValue();
    StepFor(1.0f);
    // Mana may rise here but not fall: it first dropped about 0.5 s into the test, so a
    // regeneration tick 2 s later can land within this last second.
    EXPECT_GE(mana.ManaValue(), left);
}

TEST_F(CharacterTimedEffectsTest, ReinitializeUndoesEveryEffect) {
    Effects().AddModificatorImpact(SLOW, 50);
    Effects().AddModificatorImpact(GROW, 40);
    Effects().AddCycleModificatorImpact(ModificatorType::ManaEat, 0.3f, 1);
    // Counted with the bites running, so one fewer afterwards means that their routine has ended.
    size_t eating = App.Routines().Count();
    Effects().Reinitialize();
    EXPECT_FLOAT_EQ(Speed(), 4);
    EXPECT_FLOAT_EQ(Scale(), 1);
    EXPECT_EQ(App.Routines().Count(), eating - 1);
    // Less than one period of 0.3 s has passed, so the pool is still full and no regeneration can
    // hide a late bite.
    float mana = Model().Mana().ManaValue();
    StepFor(1.0f);
    EXPECT_FLOAT_EQ(Model().Mana().ManaValue(), mana);
}

TEST_F(CharacterTimedEffectsTest, ARespawnWithdrawsTheEffectsOfTheAurasItWasIn) {
    Effects().AddModificatorImpact(SLOW, 50);
    Effects().AddModificatorImpact(GROW, 40);
    Hero.Damage(1);
    // The hit is waited out for 1 s before the character resets, and the reset is what withdraws
    // the effects.
    StepFor(1.1f);
    EXPECT_EQ(Model().Health().HealthCount(), 2);
    EXPECT_FLOAT_EQ(Speed(), 4);
    EXPECT_FLOAT_EQ(Scale(), 1);
    EXPECT_TRUE(Effects().OneTickModification(SLOW)->AllPercent().empty());
    // Leaving the auras afterwards changes nothing.
    Effects().RemoveModificatorImpact(SLOW, 50);
    Effects().RemoveModificatorImpact(GROW, 40);
    EXPECT_FLOAT_EQ(Speed(), 4);
    EXPECT_FLOAT_EQ(Scale(), 1);
}

TEST_F(CharacterTimedEffectsTest, TheBitesEndWithTheCharacter) {
    size_t idle = App.Routines().Count();
    Effects().AddCycleModificatorImpact(ModificatorType::ManaEat, 0.1f, 1);
    EXPECT_EQ(App.Routines().Count(), idle + 1);
    // Destroyed before the first bite at 0.1 s, so no mana has been taken and the bites' routine
    // is the one extra to disappear.
    Engine::GameObject::Destroy(Hero.Owner());
    StepFor(0.5f);
    EXPECT_EQ(App.Routines().Count(), idle);
}

} // namespace
} // namespace CharacterTests

/*
 * Checks resizing by a percentage of a start scale and a timed cycle that grows, waits, shrinks
 * and waits again. Rows of size steps are applied at once and then measured; rows of cycle samples
 * step game time to given moments and compare the transform and the animator there. Single tests
 * cover the exact end of a growth, a temporary shrink laid over the cycle, a change without a
 * curve, heap use while running, and how a cycle ends. The cycles run on the fixture's runner, so
 * a test has to step time before it looks at the scale again.
 */
#include "tests/game/GamePlay/Entities/Enemies/ObstacleTestWorld.h"

#include "GamePlay/Entities/Character/Modificator/ModificatorType.h"
#include "GamePlay/Entities/Enemies/Skill/GrowUpDown.h"
#include "GamePlay/Entities/Enemies/Skill/Size.h"
#include "GamePlay/Entities/Enemies/Skill/TurnOffOn.h"
#include "Services/FloatCurve.h"

#include "bench/AllocationCounter.h"
#include "engine/Core/Log.h"
#include "engine/Platform/Random.h"

namespace ObstacleTests {
namespace {

using GamePlay::Entities::Enemies::Skill::GrowUpDown;
using GamePlay::Entities::Enemies::Skill::Size;
using Services::FloatCurve;

// ---- Size -------------------------------------------------------------------------------

struct SizeStep {
    enum Kind { Increase, Decrease, Restore, Set } What;
    // A percentage of the start scale for Increase and Decrease, and the new scale itself for Set.
    // Restore takes no value and leaves the 0.
    float Value = 0;
};

struct SizeCase {
    // Becomes the test's name in gtest, so it must be unique in the table and made of letters and
    // digits.
    std::string Name;
    std::vector<SizeStep> Steps;
    float Scale;       // afterwards, on every axis, from a start scale of 2
    float StartScale;  // afterwards
    bool Held = false; // content asked for a scale under the floor, which says so
};

const SizeCase SIZES[] = {
    {"IncreaseTwiceIsStillFromTheStart", {{SizeStep::Increase, 50}, {SizeStep::Increase, 50}}, 3, 2},
    {"DecreaseAfterIncreaseIsBackAtTheStart", {{SizeStep::Increase, 50}, {SizeStep::Decrease, 50}}, 2, 2},
    {"DecreaseFromTheStartHalves", {{SizeStep::Decrease, 50}}, 1, 2},
    {"DecreasesAddUp", {{SizeStep::Decrease, 25}, {SizeStep::Decrease, 25}}, 1, 2},
    {"Restore", {{SizeStep::Increase, 30}, {SizeStep::Decrease, 10}, {SizeStep::Restore}}, 2, 2},
    {"SetSizeIsTheNewStart", {{SizeStep::Set, 40}, {SizeStep::Increase, 50}}, 60, 40},
    // A scale stays positive: a tenth of the start scale is the floor.
    {"AWholeShrinkLeavesATenth", {{SizeStep::Decrease, 100}}, 0.2f, 2, true},
    {"MoreThanAWholeShrinkToo", {{SizeStep::Decrease, 150}}, 0.2f, 2, true},
    {"ShrinksAddingUpPastNothingToo", {{SizeStep::Decrease, 60}, {SizeStep::Decrease, 60}}, 0.2f, 2, true},
    {"AShrinkToJustATenthIsNotHeld", {{SizeStep::Decrease, 90}}, 0.2f, 2, false},
    {"AGrowthOfLessThanNothingToo", {{SizeStep::Increase, -120}}, 0.2f, 2, true},
    {"ASizeOfNothingIsTheSmallestScale", {{SizeStep::Set, 0}}, 0.001f, 0.001f, true},
    {"ANegativeSizeToo", {{SizeStep::Set, -5}, {SizeStep::Restore}}, 0.001f, 0.001f, true},
};

class Sizes : public ObstacleWorld, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(Sizes, ScaleByShareOfTheStartScale) {
    Engine::GameObject& object = Engine::GameObject::Create("Scaled");
    object.GetTransform().LocalScale = glm::vec3(2.0f);
    Size size;
    size.Initialize(object.GetTransform());
    // Capture begins after Initialize, so the warning checked below can come from the steps alone.
    Engine::ScopedLogCapture log;
    for (const SizeStep& step : GetParam().Steps) {
        switch (step.What) {
        case SizeStep::Increase: size.IncreaseSize(step.Value); break;
        case SizeStep::Decrease: size.DecreaseSize(step.Value); break;
        case SizeStep::Restore: size.RestoreSize(); break;
        case SizeStep::Set: size.SetSize(glm::vec3(step.Value)); break;
        }
    }
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_FLOAT_EQ(object.GetTransform().LocalScale[axis], GetParam().Scale);
        EXPECT_FLOAT_EQ(size.StartScale()[axis], GetParam().StartScale);
    }
    // Compared with Held in both directions: a step held at the floor must warn with the object's
    // name, and a shrink of 90, which lands on the floor by itself, must stay silent.
    EXPECT_EQ(log->Contains(Engine::LogLevel::Warning, "'Scaled'"), GetParam().Held);
}

INSTANTIATE_TEST_SUITE_P(Steps, Sizes, ::testing::ValuesIn(SIZES), [](const auto& info) { return info.param.Name; });

// ---- The grow/shrink cycle ----------------------------------------------------------------

struct CycleSample {
    // Seconds since the cycle was started, not since the previous sample.
    float At;
    float Factor;  // of the initial scale
    bool Growing;
    bool Shrinking;
};

struct CycleCase {
    std::string Name;
    glm::vec2 Duration;
    float Percentage;
    glm::vec2 Wait;
    FloatCurve Increase;
    FloatCurve Decrease;
    std::vector<CycleSample> Samples;
};

// The expected factor is 1 + Percentage / 100 * curve value. In the first row, 0.5 s is halfway
// through the growth, so it is 1 + 0.5 * 0.5 = 1.25; at 2.0 s the shrink that began near 1.5 s is
// halfway down and gives 1.25 again. With constant curves of 1 and 0.2 at 100 percent, the factors
// are 2 and 1.2.
const CycleCase CYCLES[] = {
    // Grows over about 1 s to 1.5, holds 0.5 s, shrinks over about 1 s, holds 0.5 s, and again.
    {"LinearBothWays", {1, 1}, 50, {0.5f, 0.5f}, FloatCurve::Linear(0, 0, 1, 1), FloatCurve::Linear(0, 1, 1, 0),
     {{0.5f, 1.25f, true, false},
      {1.2f, 1.5f, false, false},
      {2.0f, 1.25f, false, true},
      {2.7f, 1.0f, false, false},
      {3.55f, 1.25f, true, false},
      {4.2f, 1.5f, false, false}}},
    // The shrink starts from what its own curve gives at 0, not from the grown scale, and a
    // change ends where its curve ends.
    {"EachChangeFollowsOnlyItsOwnCurve", {1, 1}, 100, {0.5f, 0.5f}, FloatCurve::Constant(1), FloatCurve::Constant(0.2f),
     {{0.5f, 2.0f, true, false}, {1.2f, 2.0f, false, false}, {1.8f, 1.2f, false, true}, {2.7f, 1.2f, false, false},
      {3.4f, 2.0f, true, false}}},
    {"NoWaits", {2, 2}, 50, {0, 0}, FloatCurve::Linear(0, 0, 1, 1), FloatCurve::Linear(0, 1, 1, 0),
     {{1.0f, 1.25f, true, false}, {3.0f, 1.25f, false, true}, {5.0f, 1.25f, true, false}}},
};

class GrowShrinkCycle : public ObstacleWorld, public ::testing::WithParamInterface<CycleCase> {};

TEST_P(GrowShrinkCycle, FollowsItsCurvesInGameTime) {
    const CycleCase& test = GetParam();
    Engine::GameObject& object = MakeObstacle(1, true, {"IsGrowing", "IsShrinking"});
    Engine::Animator& animator = *Obstacle(object).Activity().Animator();
    GrowUpDown cycle(*Runner, &animator);
    cycle.Init(object.GetTransform(), test.Duration, test.Percentage, test.Wait, test.Increase, test.Decrease);
    EXPECT_EQ(cycle.InitialScale(), glm::vec3(2.0f));
    // Taken right after Init, which starts the cycle, so that sample times and cycle time share
    // one origin.
    double start = Now();
    for (const CycleSample& sample : test.Samples) {
        // The step is worked out from the start each time, so a step that runs slightly past one
        // sample is taken off the next and the error does not add up.
        StepFor(static_cast<float>(start + sample.At - Now()));
        const glm::vec3& scale = object.GetTransform().LocalScale;
        // The tolerance is on the scale itself, so with an initial scale of 2 it allows 0.025 of a
        // factor.
        EXPECT_NEAR(scale.x, 2.0f * sample.Factor, 0.05f) << "at " << sample.At << " s";
        EXPECT_FLOAT_EQ(scale.y, scale.x);
        EXPECT_FLOAT_EQ(scale.z, scale.x);
        EXPECT_EQ(animator.GetBool(Engine::Animator::StringToHash("IsGrowing")), sample.Growing) << "at " << sample.At;
        EXPECT_EQ(animator.GetBool(Engine::Animator::StringToHash("IsShrinking")), sample.Shrinking) << "at " << sample.At;
        bool changing = sample.Growing || sample.Shrinking;
        // The animator is slowed or sped up to fit the change and returns to 1 in the waits: a
        // change of 2 s runs at 0.5. Both components of Duration are equal in every row, so x
        // serves for growing and shrinking alike.
        EXPECT_FLOAT_EQ(animator.Speed(), changing ? 1.0f / test.Duration.x : 1.0f) << "at " << sample.At;
    }
}

INSTANTIATE_TEST_SUITE_P(Curves, GrowShrinkCycle, ::testing::ValuesIn(CYCLES),
                         [](const auto& info) { return info.param.Name; });

TEST_F(ObstacleWorld, AGrowthEndsAtTheFullPercentage) {
    Engine::GameObject& object = MakeObstacle();
    GrowUpDown cycle(*Runner, nullptr);
    cycle.Init(object.GetTransform(), {0.7f, 0.7f}, GrowUpDown::DEFAULT_PERCENTAGE_INCREASE, {5, 5},
               FloatCurve::Linear(0, 0, 1, 1), FloatCurve::Linear(0, 1, 1, 0));
    // One second lies past the 0.7 s growth and well inside the 5 s wait. The exact comparison
    // needs the last update to land on the end of the curve, not on the fraction reached a frame
    // earlier.
    StepFor(1.0f);
    EXPECT_FLOAT_EQ(object.GetTransform().LocalScale.x, 3.0f);
}

// A shrink put on a growing and shrinking obstacle holds its share of whatever size the cycle
// gives, for as long as it lasts; then the cycle goes on from where it is.
TEST_F(ObstacleWorld, AShrinkLastsOnTopOfTheCycleAndTheCycleGoesOnAfterIt) {
    Engine::GameObject& object = MakeObstacle();
    GamePlay::Entities::BaseObstacle& obstacle = Obstacle(object);
    // No animator is given: the cycle has to scale the object without one.
    GrowUpDown cycle(*Runner, nullptr);
    // Grows from 2 to 4 over 4 s, holds 10 s.
    cycle.Init(object.GetTransform(), {4, 4}, 100, {10, 10}, FloatCurve::Linear(0, 0, 1, 1),
               FloatCurve::Linear(0, 1, 1, 0), &obstacle.Size());
    StepFor(1.0f);
    EXPECT_NEAR(object.GetTransform().LocalScale.x, 2.5f, 0.05f);
    // Half the size for 2 s, starting 1 s into the growth and so ending at about 3 s. The scale is
    // checked before time is stepped again, so the impact must take hold at once: 2.5 becomes
    // 1.25.
    obstacle.ModificatorControl()->AddCycleModificatorImpact(GamePlay::Entities::Character::Modificator::ModificatorType::GrowDown, 2, 50);
    EXPECT_NEAR(object.GetTransform().LocalScale.x, 1.25f, 0.05f) << "half of what the cycle gives";
    StepFor(1.0f);
    EXPECT_NEAR(object.GetTransform().LocalScale.x, 1.5f, 0.05f) << "half of 3 while the cycle grows on";
    EXPECT_FLOAT_EQ(object.GetTransform().LocalScale.y, object.GetTransform().LocalScale.x);
    // Now 3.5 s into the cycle, with the shrink over for about half a second. The growth kept its
    // own time underneath: 2 + 2 * 3.5 / 4 = 3.75.
    StepFor(1.5f);
    EXPECT_NEAR(object.GetTransform().LocalScale.x, 3.75f, 0.05f) << "whole again where the cycle is";
    StepFor(1.0f);
    EXPECT_FLOAT_EQ(object.GetTransform().LocalScale.x, 4.0f) << "and the growth ends at the full percentage";
}

TEST_F(ObstacleWorld, ACycleWithoutACurveSaysSoAndKeepsItsInitialScaleForThatChange) {
    Engine::GameObject& object = MakeObstacle();
    Engine::ScopedLogCapture log;
    GrowUpDown cycle(*Runner, nullptr);
    // The default-constructed curve is the missing one. The warnings are counted before any time
    // passes, so Init itself must report it, once, and for the shrinking alone.
    cycle.Init(object.GetTransform(), {1, 1}, 50, {0, 0}, FloatCurve::Linear(0, 0, 1, 1), FloatCurve());
    EXPECT_EQ(log->Count(Engine::LogLevel::Warning, "has no curve for its shrinking"), 1);
    EXPECT_EQ(log->Count(Engine::LogLevel::Warning, "has no curve for its growing"), 0);
    // The growth ends at about 1 s and there are no waits, so 1.5 s is in the middle of the shrink
    // without a curve. The scale must be the initial 2, not the grown 3.
    StepFor(1.5f);
    EXPECT_FLOAT_EQ(object.GetTransform().LocalScale.x, 2.0f);
}

TEST_F(ObstacleWorld, RunningCyclesTouchNoHeap) {
    Engine::GameObject& metamorph = MakeObstacle(1, true, {"IsGrowing", "IsShrinking"});
    Engine::GameObject& ghost = MakeObstacle(1, true, {"SwitchActivity"});
    GrowUpDown growing(*Runner, Obstacle(metamorph).Activity().Animator());
    growing.Init(metamorph.GetTransform(), {0.5f, 0.5f}, 50, {0.2f, 0.2f}, FloatCurve::Linear(0, 0, 1, 1),
                 FloatCurve::Linear(0, 1, 1, 0));
    GamePlay::Entities::Enemies::Skill::TurnOffOn blinking(*Runner, Obstacle(ghost).Activity());
    blinking.Init({0.3f, 0.3f}, {0.3f, 0.3f});
    // The first switch gives the ghost its own materials.
    StepFor(1.0f);

    // Counting starts after a second of warm-up, which keeps allocations of the first switch out.
    // The 3 s that follow hold about two full growing cycles of 1.4 s and a blink switch roughly
    // every 0.3 s.
    AllocationCounter::Scope count;
    StepFor(3.0f);  // several changes, pauses and switches of each
    EXPECT_EQ(count.Count(), 0) << "heap allocations in three seconds of running cycles";
}

TEST_F(ObstacleWorld, TheCycleStopsOnDisposeAndWithItsObject) {
    Engine::GameObject& object = MakeObstacle();
    auto cycle = std::make_unique<GrowUpDown>(*Runner, nullptr);
    cycle->Init(object.GetTransform(), {1, 1}, 50, {0, 0}, FloatCurve::Linear(0, 0, 1, 1), FloatCurve::Linear(0, 1, 1, 0));
    StepFor(0.5f);
    cycle->Dispose();
    float stopped = object.GetTransform().LocalScale.x;
    StepFor(0.5f);
    EXPECT_FLOAT_EQ(object.GetTransform().LocalScale.x, stopped) << "stopped where it stood";

    // The same cycle object is started again after Dispose, so disposing must leave it usable. A
    // start must add exactly one routine.
    size_t before = App.Routines().Count();
    cycle->Init(object.GetTransform(), {1, 1}, 50, {0, 0}, FloatCurve::Linear(0, 0, 1, 1), FloatCurve::Linear(0, 1, 1, 0));
    EXPECT_EQ(App.Routines().Count(), before + 1);
    Engine::GameObject::Destroy(object);
    // The routine count is read after a short step, which gives the runner time to drop the
    // routine of the destroyed object. The cycle object itself is still alive here, so its
    // destructor cannot be what ended the routine.
    StepFor(0.1f);
    EXPECT_EQ(App.Routines().Count(), before) << "a cycle never outlives the object it scales";
}

} // namespace
} // namespace ObstacleTests

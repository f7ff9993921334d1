/*
 * Checks how a character walks, turns, stops at walls and is found idle. Tests set the joystick
 * value and run physics steps, then read position, animator and events, while the speed rules are
 * checked by calling the movement object directly. The movement also feeds the idle monitor on
 * each step it takes, so holding movement halts the idle count too. Results are worked out from
 * the standard speed of 4 and the fixed step length.
 */
#include "tests/game/GamePlay/Entities/Character/CharacterTestWorld.h"

#include "GamePlay/Entities/Character/AfkMonitor.h"
#include "GamePlay/Entities/Character/Move.h"

#include <cmath>
#include <string>
#include <vector>

namespace CharacterTests {
namespace {

using Character::AccelerationType;

// One speed change: +Spell 25, +Modificator 50, -Spell, +Slower 50, -Slower, Restore.
struct SpeedChange {
    // Type is read for the two acceleration kinds and Percent for the two activations; the other
    // kinds ignore them, which is why rows can leave them out or pass {}.
    enum Kind { Accelerate, StopAccelerate, Decelerate, StopDecelerate, Restore } What;
    AccelerationType Type = AccelerationType::Spell;
    float Percent = 0;
};

struct SpeedCase {
    std::string Name;
    std::vector<SpeedChange> Changes;
    float Expected;
};

using K = SpeedChange;
// Shares are added before they are applied to the speed of 4, not multiplied in turn: AllThree is
// 4 * (1 + 0.25 + 0.5 - 0.5) = 5. Each acceleration type has one slot and so has deceleration, so
// a second spell of 50 gives 4 * 1.5 = 6 and not 7. The sum isn't limited, hence 4 * (1 - 1.5) =
// -2.
const SpeedCase SPEED_CASES[] = {
    {"Standard", {}, 4},
    {"SpellQuarter", {{K::Accelerate, AccelerationType::Spell, 25}}, 5},
    {"SpellThenSpeedingUp", {{K::Accelerate, AccelerationType::Spell, 25}, {K::Accelerate, AccelerationType::Modificator, 50}}, 7},
    {"AllThree",
     {{K::Accelerate, AccelerationType::Spell, 25}, {K::Accelerate, AccelerationType::Modificator, 50}, {K::Decelerate, {}, 50}},
     5},
    {"AllThreeRemoved",
     {{K::Accelerate, AccelerationType::Spell, 25},
      {K::Accelerate, AccelerationType::Modificator, 50},
      {K::Decelerate, {}, 50},
      {K::StopAccelerate, AccelerationType::Spell},
      {K::StopAccelerate, AccelerationType::Modificator},
      {K::StopDecelerate}},
     4},
    {"SecondActivationReplacesFirst", {{K::Accelerate, AccelerationType::Spell, 25}, {K::Accelerate, AccelerationType::Spell, 50}}, 6},
    {"StopWhatIsNotActive", {{K::StopAccelerate, AccelerationType::Modificator}}, 4},
    {"NewDecelerationReplacesOld", {{K::Decelerate, {}, 50}, {K::Decelerate, {}, 25}}, 3},
    {"NoLowerBound", {{K::Decelerate, {}, 150}}, -2},
    {"RestoreDropsAccelerations", {{K::Accelerate, AccelerationType::Spell, 25}, {K::Accelerate, AccelerationType::Modificator, 50}, {K::Restore}}, 4},
};

class MoveTest : public CharacterWorld {
protected:
    Character::CharacterControl& Hero = MakeCharacter();
    Character::Move& Walk() { return Hero.CharacterModel()->Move(); }
    glm::vec3 Position() { return Hero.GetTransform().Position(); }
};

class MoveSpeedTable : public MoveTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(MoveSpeedTable, SpeedIsTheStandardSpeedTimesTheSumOfShares) {
    for (const SpeedChange& change : GetParam().Changes) {
        switch (change.What) {
        case K::Accelerate: Walk().AccelerateActivate(change.Type, change.Percent); break;
        case K::StopAccelerate: Walk().AccelerateDeactivate(change.Type); break;
        case K::Decelerate: Walk().DecelerateActivate(change.Percent); break;
        case K::StopDecelerate: Walk().DecelerateDeactivate(); break;
        case K::Restore: Walk().RestoreSpeed(); break;
        }
    }
    EXPECT_FLOAT_EQ(Walk().MovementSpeed(), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Changes, MoveSpeedTable, ::testing::ValuesIn(SPEED_CASES),
                         [](const auto& info) { return info.param.Name; });

struct TiltCase {
    std::string Name;
    glm::vec2 Axis;
    float AnimatorShareOfSpeed;  // of the current speed
    float DistanceShareOfStep;   // of a full-tilt step
};

const TiltCase TILT_CASES[] = {
    {"FullTilt", {0, 1}, 0.25f, 1},
    {"TwoThirds", {2.0f / 3.0f, 0}, 1.0f / 3.0f, 2.0f / 3.0f},
    {"Half", {0, -0.5f}, 0.5f * 0.625f, 0.5f},
    {"BeyondTheRimCountsAsFull", {1, 1}, 0.25f, 1},
};

class MoveTiltTable : public MoveTest, public ::testing::WithParamInterface<TiltCase> {};

TEST_P(MoveTiltTable, TiltSetsTheWalkAndTheAnimationSpeed) {
    Input.Value = GetParam().Axis;
    glm::vec3 start = Position();
    Step();
    float fullStep = 4 * Engine::Time::FIXED_DELTA_TIME;
    EXPECT_NEAR(glm::length(Position() - start), fullStep * GetParam().DistanceShareOfStep, 1e-4f);
    EXPECT_NEAR(Hero.Animator()->Speed(), 4 * GetParam().AnimatorShareOfSpeed, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Tilts, MoveTiltTable, ::testing::ValuesIn(TILT_CASES),
                         [](const auto& info) { return info.param.Name; });

TEST_F(MoveTest, StartAndStopAreReportedOnceAndDriveTheAnimator) {
    std::vector<bool> heard;
    Walk().OnMovementStateChanged.Subscribe([&](bool moving) { heard.push_back(moving); });
    // The character starts at rest, so steps without input are no change and must not be reported.
    Step(3);
    EXPECT_TRUE(heard.empty());
    Input.Value = {1, 0};
    Step(3);
    EXPECT_TRUE(Hero.Animator()->GetBool(Engine::Animator::StringToHash("IsMoving")));
    Input.Value = {0, 0};
    Step(3);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    EXPECT_FALSE(Hero.Animator()->GetBool(Engine::Animator::StringToHash("IsMoving")));
    EXPECT_FLOAT_EQ(Hero.Animator()->Speed(), 1);  // back to the speed it had at the start
}

TEST_F(MoveTest, TurnsTowardTheDirectionByAtMostTheRotationSpeedPerStep) {
    Hero.CharacterModel()->Move().Initialize(BaseSpells(4, 30)[0], 1);
    Input.Value = {1, 0};  // a quarter turn to the right
    Step();
    // Zero faces +z and positive turns toward +x, so full right is 90.
    auto yaw = [&] {
        glm::vec3 forward = Hero.GetTransform().Forward();
        return glm::degrees(std::atan2(forward.x, forward.z));
    };
    EXPECT_NEAR(yaw(), 30, 0.01f);
    // Two more steps of 30 end exactly on the direction, and the step after that must not turn
    // past it.
    Step(2);
    EXPECT_NEAR(yaw(), 90, 0.01f);
    Step();
    EXPECT_NEAR(yaw(), 90, 0.01f);
}

TEST_F(MoveTest, ADiagonalPushIntoAWallStopsTheCharacterWithoutSliding) {
    Wall("Wall", {2, 0, 0}, {1, 1, 20});  // its face at x = 1.5
    Input.Value = {1, 1};
    // 100 steps at full speed would cover 8 units, far more than the way to the wall, so the
    // character is at rest by the end.
    Step(100);
    glm::vec3 rest = Position();
    Step(50);
    EXPECT_NEAR(Position().x, rest.x, 1e-4f);
    EXPECT_NEAR(Position().z, rest.z, 1e-4f);
    // Resting against the wall: the body touches its face, its pivot less than a step short.
    float bodyEdge = rest.x + Content::CharacterContent::BODY_RADIUS;
    EXPECT_LE(bodyEdge, 1.5f + 1e-3f);
    EXPECT_GT(bodyEdge, 1.5f - 4 * Engine::Time::FIXED_DELTA_TIME);
    // Sliding along the wall would let z grow while x stood still; equal values show that it
    // stopped instead.
    EXPECT_NEAR(rest.x, rest.z, 1e-3f);  // it went along the diagonal only
}

TEST_F(MoveTest, WhileMovementIsHeldNothingStepsAndTheStateIsKept) {
    Input.Value = {0, 1};
    Step();
    // The call is a toggle: this one holds the movement, and the same call further down frees it.
    Walk().ChangeMovementPossibility();
    glm::vec3 held = Position();
    Input.Value = {0, 0};
    Step(20);
    EXPECT_EQ(Position(), held);
    // The input is already zero, but the state is updated only in a step that is taken, so it
    // still says moving and the idle time stays at 0.
    EXPECT_TRUE(Walk().IsMoving());
    EXPECT_FLOAT_EQ(Hero.CharacterModel()->AfkMonitor().TimeSinceLastMove(), 0);
    Walk().ChangeMovementPossibility();
    Step();
    EXPECT_FALSE(Walk().IsMoving());
}

TEST_F(MoveTest, RespawnPlacesTheCharacterAtTheCheckpointWithStandardSpeedAndNoVelocity) {
    CheckPoints.SetCheckPoint({7, 0, 3});
    Walk().AccelerateActivate(AccelerationType::Spell, 50);
    Hero.Owner().GetComponent<Engine::Rigidbody>()->SetVelocity({3, 0, 0});
    Walk().MoveToCheckPoint();
    // Placing the character and restoring its speed are separate calls; without this one the
    // spell's 4 * 1.5 = 6 would remain.
    Walk().RestoreSpeed();
    EXPECT_EQ(Position(), glm::vec3(7, 0, 3));
    EXPECT_FLOAT_EQ(Walk().MovementSpeed(), 4);
    EXPECT_EQ(Hero.Owner().GetComponent<Engine::Rigidbody>()->Velocity(), glm::vec3(0.0f));
}

// Idle detection: `Steps` physics steps at rest, then one step of movement.
struct IdleCase {
    std::string Name;
    int Steps;
    bool Idle;
};

// A physics step is 0.02 s, so 1245 steps are 24.9 s and 1250 steps are exactly 25 s, which
// already counts as idle.
const IdleCase IDLE_CASES[] = {
    {"TwentyFourPointNineSeconds", 1245, false},
    {"TwentyFiveSeconds", 1250, true},
};

class AfkTable : public MoveTest, public ::testing::WithParamInterface<IdleCase> {};

TEST_P(AfkTable, StandingStillForTwentyFiveSecondsIsIdleAndAStepEndsIt) {
    std::vector<bool> heard;
    Character::AfkMonitor& monitor = Hero.CharacterModel()->AfkMonitor();
    monitor.OnAfkStateChanged.Subscribe([&](bool idle) { heard.push_back(idle); });
    // A second monitor is fed by hand, one call per step, to test the counting apart from the
    // character that drives the first.
    Character::AfkMonitor fresh(25);
    for (int i = 0; i < GetParam().Steps; ++i) fresh.UpdateAfkStatus(false);
    EXPECT_EQ(fresh.IsAfk(), GetParam().Idle);
    fresh.UpdateAfkStatus(true);
    EXPECT_FALSE(fresh.IsAfk());
    EXPECT_FLOAT_EQ(fresh.TimeSinceLastMove(), 0);

    // The same through the character's own physics steps (it has stood still for one already).
    Step(GetParam().Steps - 1);
    EXPECT_EQ(monitor.IsAfk(), GetParam().Idle);
    Input.Value = {0, 1};
    Step();
    // Moving ends idleness, so it is reported only if idleness had begun; in the short case
    // nothing is heard at all.
    EXPECT_EQ(heard, GetParam().Idle ? (std::vector<bool>{true, false}) : (std::vector<bool>{}));
}

INSTANTIATE_TEST_SUITE_P(Durations, AfkTable, ::testing::ValuesIn(IDLE_CASES),
                         [](const auto& info) { return info.param.Name; });

} // namespace
} // namespace CharacterTests

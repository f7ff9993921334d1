/*
 * Drives the enemy movers by hand, without spawner or configs, and checks heading, speed, sound
 * and glow after set spans of game time. Each suite is a table of cases over EnemyWorld: a test
 * places blocks and a character, builds a mover with MakeEnemy and steps the world. Chasing movers
 * also get a detection sphere and a model through SetTemplate, followed by Init. Movers are built
 * at the origin with flat headings, so the expected results can be worked out from positions and
 * step counts. The last suite switches a used mover off and on again to show that nothing of its
 * earlier life remains.
 */
#include "tests/game/GamePlay/Entities/Enemies/EnemyTestWorld.h"

#include "bench/AllocationCounter.h"

#include "GamePlay/Entities/Enemies/Move/MoveAttraction.h"
#include "GamePlay/Entities/Enemies/Move/MoveBounce.h"
#include "GamePlay/Entities/Enemies/Move/MoveForward.h"
#include "GamePlay/Entities/Enemies/Move/MoveIndestructible.h"
#include "GamePlay/Entities/Enemies/Move/MoveStopper.h"

#include "engine/Animation/Animator.h"
#include "engine/Core/Time.h"

#include <string>
#include <utility>
#include <vector>

namespace EnemyTests {
namespace {

// The length of one physics step, used as the tolerance for events that can fall on the next step.
constexpr float STEP = Engine::Time::FIXED_DELTA_TIME;

// The animator of a chasing enemy: only the parameter its mover drives.
Engine::AnimatorController AggressionAnimator() {
    // The default state has to name one of the clips, so a single idle clip is enough to get a
    // working animator around the flag.
    Engine::AnimatorController controller;
    controller.Clips = {{"Idle", 1.0f}};
    controller.Parameters = {{"IsAggressive", Engine::AnimatorParameterType::Bool}};
    controller.DefaultState = "Idle";
    return controller;
}

// The heading from `from` toward the character, on the plane.
glm::quat MoveForwardLook(const GamePlay::Entities::Character::CharacterControl& hero, const Engine::Transform& from) {
    // The height is left out of the direction, as a difference in y between the two would tilt the
    // heading.
    glm::vec3 toHero = hero.GetTransform().Position() - from.Position();
    return Move::MoveForward::LookRotation({toHero.x, 0, toHero.z}, from.Rotation());
}

// ---- Bouncing off walls

struct ReflectCase {
    std::string Name;
    // The heading at the start, in degrees, with 0 along +z and 90 along +x.
    float Yaw;
    glm::vec3 BlockPosition;
    glm::vec3 BlockSize;
    // Layer and tag are set apart because they matter at different moments: the layer when a
    // contact begins, the tag once it lasts.
    const char* Layer;
    const char* Tag;
    int ExpectedRebounds;
    float ExpectedYaw;
};

// A bounce flips the part of the heading that points into the wall. Heading 45 is (0.7, 0.7) in x
// and z; a wall ahead flips z to give (0.7, -0.7), which is 135. Heading -135 is (-0.7, -0.7); a
// wall on the left flips x and also ends at 135.
const ReflectCase REFLECT_CASES[] = {
    {"HeadOnIntoAWall", 90, {2, 0, 0}, {0.5f, 1, 10}, "Wall", "Wall", 1, -90},
    {"SlantIntoAWallAhead", 45, {0, 0, 2}, {10, 1, 0.5f}, "Wall", "Wall", 1, 135},
    {"SlantIntoAWallOnTheLeft", -135, {-2, 0, 0}, {0.5f, 1, 10}, "Wall", "Wall", 1, 135},
    // A wall's tag alone makes no bounce when the contact begins, but one as soon as it lasts.
    {"ATaggedObjectOffTheMaskBouncesOnceTheContactLasts", 90, {2, 0, 0}, {0.5f, 1, 10}, "Default", "Wall", 1, -90},
    {"AnUntaggedObjectOffTheMaskIsNoWall", 90, {2, 0, 0}, {0.5f, 1, 10}, "Default", "Untagged", 0, 90},
};

class ReflectTable : public EnemyWorld, public ::testing::WithParamInterface<ReflectCase> {};

TEST_P(ReflectTable, TheMoverBouncesOffWhatBlocksItAndKeepsGoing) {
    const ReflectCase& c = GetParam();
    Block("Block", c.BlockPosition, c.BlockSize, c.Layer, c.Tag);
    auto& move = MakeEnemy<Move::MoveForward>({0, 0, 0}, c.Yaw, 3);
    Engine::Transform& transform = move.GetTransform();

    // In 0.3 s at speed 3 it covers at most 0.9 units. The near face is at 1.75 and the body has
    // radius 0.5, so contact comes after 1.25 units at the earliest and the heading must still be
    // untouched.
    StepFor(0.3f);
    EXPECT_NEAR(YawOf(transform), c.Yaw, 0.01f);
    EXPECT_NEAR(glm::length(transform.Owner().GetComponent<Engine::Rigidbody>()->Velocity()), 3.0f, 0.01f);

    StepFor(1.5f);
    // An exact count, so one contact that is reported both as beginning and as lasting may not
    // sound twice.
    EXPECT_EQ(Rebounds(), c.ExpectedRebounds);
    EXPECT_LT(HeadingGap(YawOf(transform), c.ExpectedYaw), 0.5f);
    // The mover keeps a heading of its own besides the transform's. Both have to turn, or the next
    // steps would pull it back to the old one.
    EXPECT_LT(HeadingGap(YawOf(move.Rotation()), c.ExpectedYaw), 0.5f);
    if (c.ExpectedRebounds > 0) {
        // Away from the wall at cruise speed.
        glm::vec3 velocity = transform.Owner().GetComponent<Engine::Rigidbody>()->Velocity();
        EXPECT_NEAR(glm::length(velocity), 3.0f, 0.01f);
        // A dot product over 0.999 keeps the velocity within about 2.6 degrees of the way it
        // faces, so it may not slide sideways off the wall.
        EXPECT_GT(glm::dot(glm::normalize(velocity), transform.Forward()), 0.999f);
        // It began 2 units from the block's centre, so more than 2.5 means that it has really
        // moved off and is not resting against the wall.
        EXPECT_GT(glm::length(transform.Position() - c.BlockPosition), 2.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Blocks, ReflectTable, ::testing::ValuesIn(REFLECT_CASES),
                         [](const auto& info) { return info.param.Name; });

// ---- The lasting contact's cooldown, contact by contact

struct ContactEvent {
    bool Begins;      // a contact that begins, else one that lasts
    int FramesBefore; // frames of 0.02 s of game time stepped before it
};

// A sequence of contacts fed to one mover, with the number of bounces they should cause together.
struct CooldownCase {
    std::string Name;
    std::vector<ContactEvent> Events;
    int ExpectedRebounds;
};

// The cooldown lies between 3 frames (0.06 s) and 6 frames (0.12 s). In the last row the contacts
// fall on frames 0, 1, 3 and 6: the first bounces, the new one bounces too, the one at 3 is too
// early, and the one at 6 bounces, counted from frame 0 and not from frame 1.
const CooldownCase COOLDOWN_CASES[] = {
    {"TwoLastingContactsWithinTheCooldownBounceOnce", {{false, 0}, {false, 3}}, 1},
    {"LastingContactsJustOverTheCooldownApartBounceTwice", {{false, 0}, {false, 6}}, 2},
    {"ANewContactAlwaysBounces", {{true, 0}, {true, 1}, {true, 0}}, 3},
    {"ANewContactNeitherWaitsForNorResetsTheCooldown", {{false, 0}, {true, 1}, {false, 2}, {false, 3}}, 3},
};

class CooldownTable : public EnemyWorld, public ::testing::WithParamInterface<CooldownCase> {};

TEST_P(CooldownTable, ALastingContactBouncesAtMostOncePerCooldown) {
    // The wall is 10 units away and the mover has speed 0, so physics makes no contact of its own
    // and the count comes from the calls below.
    Engine::GameObject& wall = Block("Wall", {10, 0, 0}, {0.5f, 1, 10});
    auto& move = MakeEnemy<Move::MoveForward>({0, 0, 0}, 90, 0);
    // Lets the mover get through its start before the first contact arrives.
    Step(10);
    Engine::Collision contact;
    contact.Other = wall.GetComponent<Engine::BoxCollider>();
    // The normal points from the wall back to the mover. The contact point lies on the near face,
    // 10 less half the thickness of 0.5, so 9.75.
    contact.Normal = {-1, 0, 0};
    contact.Points = {{9.75f, 0, 0}};
    for (const ContactEvent& event : GetParam().Events) {
        // A count of 0 lets no time pass, so such an event shares its game time with the one
        // before.
        Step(event.FramesBefore);
        if (event.Begins) move.OnCollisionEnter(contact);
        else move.OnCollisionStay(contact);
    }
    EXPECT_EQ(Rebounds(), GetParam().ExpectedRebounds);
}

INSTANTIATE_TEST_SUITE_P(Contacts, CooldownTable, ::testing::ValuesIn(COOLDOWN_CASES),
                         [](const auto& info) { return info.param.Name; });

// ---- Freezing

struct FreezeCase {
    std::string Name;
    bool Chaser;
    bool LosesTheCharacterWhileFrozen; // it chases first, and the character gets away meanwhile
    // Seconds from the release until it is back at its calm speed. A chaser takes ten times as
    // long as a plain mover.
    float ReleaseDuration;
    std::vector<float> ExpectedTargets; // of every speed change, in order
};

// In the last row 2 is the start, 3 the chase at 1.5 times that speed, 0 the freeze and the last 2
// the release. Calming down while frozen adds no entry, as it may not change the speed then.
const FreezeCase FREEZE_CASES[] = {
    {"APlainMoverIsBackInATenthOfASecond", false, false, 0.1f, {2, 0, 2}},
    {"ACalmChaserIsBackInOneSecond", true, false, 1.0f, {2, 0, 2}},
    // It calms down while frozen without moving, and comes back at its calm speed.
    {"AChaserCalmedWhileFrozenStaysStillAndComesBackCalm", true, true, 1.0f, {2, 3, 0, 2}},
};

class FreezeTable : public EnemyWorld, public ::testing::WithParamInterface<FreezeCase> {};

TEST_P(FreezeTable, FreezingStopsItInATenthOfASecondAndReleasingTweensBackToCruiseSpeed) {
    const FreezeCase& c = GetParam();
    // Stays null in the cases without a character, and is tested below to tell the two courses
    // apart.
    CharacterTests::Character::CharacterControl* hero = nullptr;
    if (c.LosesTheCharacterWhileFrozen) hero = &MakeCharacter(CharacterTests::BaseSpells(), 1.9f, {8, 0, 0});
    Move::BaseMove* move = nullptr;
    Move::MoveAttraction* chaser = nullptr;
    if (c.Chaser) {
        chaser = &MakeEnemy<Move::MoveAttraction>({0, 0, 0}, 0, 2);
        ChaserParts parts = AddChaserParts(chaser->Owner());
        chaser->SetTemplate(parts.Renderer, parts.Detect);
        // The character at 8 is inside the 12 given here, so the chase begins from where both
        // stand. The flag on an animator is not part of this test, so none is passed.
        chaser->Init(1.5f, 12, 15, {-180, 180}, nullptr);
        move = chaser;
    } else {
        move = &MakeEnemy<Move::MoveForward>({0, 0, 0}, 0, 2);
    }
    std::vector<float> targets;
    // Subscribed before the first step, because the start itself reports the first target speed.
    move->OnMoveSpeedChanged().Subscribe([&](float target) { targets.push_back(target); });
    float cruise = hero ? 3.0f : 2.0f;
    // The chase gets longer, as the character has to be noticed and the speed has to climb from 2
    // to 3. At 3 units a second it covers at most 3.6 of the 8 units and does not touch the
    // character.
    StepFor(hero ? 1.2f : 0.2f);
    EXPECT_FLOAT_EQ(move->Speed(), cruise);

    move->FrostSwitch(true);
    EXPECT_TRUE(move->IsFrozen());
    // Two checks around the tenth of a second: at 0.04 s it must still be slowing down and at 0.12
    // s it must stand, so a sudden stop fails as surely as a slow one.
    StepFor(0.04f);
    EXPECT_GT(move->Speed(), 0.0f);
    StepFor(0.08f);
    EXPECT_FLOAT_EQ(move->Speed(), 0);
    if (hero) {
        // 40 units is far out of reach. The chaser has to drop its target while frozen, yet stay
        // at speed 0 until it is released.
        hero->GetTransform().SetPosition({40, 0, 0});
        StepFor(0.3f);
        EXPECT_FALSE(chaser->IsTarget());
        EXPECT_FLOAT_EQ(move->Speed(), 0);
    }

    move->FrostSwitch(false);
    EXPECT_FALSE(move->IsFrozen());
    // The same bracketing for the release: a plain mover is looked at after 0.06 s and 0.12 s, a
    // chaser after 0.96 s and 1.02 s.
    StepFor(c.ReleaseDuration - 0.04f);
    EXPECT_LT(move->Speed(), 2.0f);
    StepFor(0.06f);
    EXPECT_FLOAT_EQ(move->Speed(), 2);
    // The whole list is compared, so a needless extra speed change fails even when the final speed
    // is right.
    EXPECT_EQ(targets, c.ExpectedTargets);
}

INSTANTIATE_TEST_SUITE_P(Movers, FreezeTable, ::testing::ValuesIn(FREEZE_CASES),
                         [](const auto& info) { return info.param.Name; });

// ---- The backward probe

struct ProbeCase {
    std::string Name;
    float BlockBehind; // distance of the block's near face behind the body's centre
    const char* Layer;
    float ExpectedYaw;
};

// With a body radius of 0.5, a face at 1.0 leaves half a unit free behind the body and is found,
// while one at 1.5 leaves a whole unit and is not.
const ProbeCase PROBE_CASES[] = {
    {"AWallRightBehindTurnsItAQuarter", 1.0f, "Wall", 90},
    {"AWallOutOfReachDoesNot", 1.5f, "Wall", 0},
    {"AnObjectOffTheMaskDoesNot", 1.0f, "Default", 0},
};

class ProbeTable : public EnemyWorld, public ::testing::WithParamInterface<ProbeCase> {};

TEST_P(ProbeTable, ABlockingObjectAtItsBackTurnsItOnce) {
    // The block is 0.2 thick, so its centre goes 0.1 beyond the near face: for a distance of 1.0
    // it sits at z -1.1. It is left untagged, so that the layer alone decides.
    Block("Behind", {0, 0, -GetParam().BlockBehind - 0.1f}, {6, 1, 0.2f}, GetParam().Layer, "Untagged");
    // Speed 0 keeps the distance to the block as the case gives it.
    auto& move = MakeEnemy<Move::MoveIndestructible>({0, 0, 0}, 0, 0);
    // Long enough for many physics steps. After the quarter turn its back points along -x, where
    // nothing stands, so the heading has to stay at 90.
    StepFor(0.5f);
    EXPECT_NEAR(YawOf(move.GetTransform()), GetParam().ExpectedYaw, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Probes, ProbeTable, ::testing::ValuesIn(PROBE_CASES),
                         [](const auto& info) { return info.param.Name; });

// ---- The chaser

struct ChaseCase {
    std::string Name;
    glm::vec3 Emission;    // of the chaser's material before it glows
    bool SafeOnEntry;      // the character stands in a safe zone all along
    // What the character does after the first part of the test.
    enum Then { Stays, StepsIntoASafeZone, Leaves } Next;
    bool ExpectedAggressive;
    glm::vec3 ExpectedGlow; // emission once its tween has run
};

// The glow scales the material's own colour until its strongest channel is 3.7: (0.5, 0.25, 0)
// times 7.4 is (3.7, 1.85, 0). Black has no hue to scale and becomes an even grey of 3.7.
const ChaseCase CHASE_CASES[] = {
    {"ChasesACharacterInsideItsSphereAndABlackOneGlowsGrey", {0, 0, 0}, false, ChaseCase::Stays, true, {3.7f, 3.7f, 3.7f}},
    {"AColouredOneGlowsInItsOwnHue", {0.5f, 0.25f, 0}, false, ChaseCase::Stays, true, {3.7f, 1.85f, 0}},
    {"IgnoresACharacterStandingInASafeZone", {0.2f, 0.2f, 0.2f}, true, ChaseCase::Stays, false, {0.2f, 0.2f, 0.2f}},
    {"CalmsDownAndTurnsAsideWhenTheCharacterStepsIntoASafeZone", {0, 0, 0}, false, ChaseCase::StepsIntoASafeZone, false, {0, 0, 0}},
    {"CalmsDownAndTurnsAsideWhenTheCharacterGetsAway", {0, 0, 0}, false, ChaseCase::Leaves, false, {0, 0, 0}},
};

class ChaseTable : public EnemyWorld, public ::testing::WithParamInterface<ChaseCase> {};

TEST_P(ChaseTable, TheChaserTurnsToTheCharacterSpeedsUpAndGlowsUnlessItIsSafe) {
    const ChaseCase& c = GetParam();
    auto& hero = MakeCharacter(CharacterTests::BaseSpells(), 1.9f, {6, 0, 0});
    // Called for its effect and not for an answer: from here on the character counts as standing
    // in a safe zone.
    if (c.SafeOnEntry) hero.IsSafeZone();
    auto& chaser = MakeEnemy<Move::MoveAttraction>({0, 0, 0}, 0, 1);
    ChaserParts parts = AddChaserParts(chaser.Owner(), c.Emission);
    auto& animator = chaser.Owner().AddComponent<Engine::Animator>();
    animator.SetController(AggressionAnimator());
    chaser.SetTemplate(parts.Renderer, parts.Detect);
    // The character at 6 lies within the 8 given here. Both parts and the animator exist by now,
    // so the mover can be set up with them.
    chaser.Init(1.5f, 8, 15, {-180, 180}, &animator);
    const Engine::Transform& transform = chaser.GetTransform();
    // Worked out anew at each call, since both the chaser and the direction to the character
    // change as it moves.
    auto gapToHero = [&] { return HeadingGap(YawOf(transform), YawOf(MoveForwardLook(hero, transform))); };

    // Each physics step restarts a linear turn of 15 steps toward the character: it comes round
    // in a curve, not at once.
    StepFor(0.3f);
    if (c.SafeOnEntry) {
        EXPECT_NEAR(YawOf(transform), 0, 0.01f) << "a calm chaser does not turn";
    } else {
        EXPECT_TRUE(chaser.IsTarget());
        // It starts a quarter turn away from the character. The range from 20 to 70 shows that it
        // has begun to turn but is not there yet.
        EXPECT_GT(gapToHero(), 20.0f);
        EXPECT_LT(gapToHero(), 70.0f);
        StepFor(1.2f);
        EXPECT_LT(gapToHero(), 2.0f);
        // A turn restarted every step is kept in place, not made anew.
        AllocationCounter::Scope count;
        StepFor(0.5f);
        EXPECT_EQ(count.Count(), 0) << "heap allocations while chasing";
    }

    // The heading it holds when the character leaves, kept to show that it turns aside afterwards.
    float aimed = YawOf(transform);
    if (c.Next == ChaseCase::StepsIntoASafeZone) hero.IsSafeZone();
    if (c.Next == ChaseCase::Leaves) hero.GetTransform().SetPosition({30, 0, 0});
    StepFor(1.2f);
    EXPECT_EQ(chaser.IsTarget(), c.ExpectedAggressive);
    EXPECT_EQ(animator.GetBool(Engine::Animator::StringToHash("IsAggressive")), c.ExpectedAggressive);
    // Cruise speed 1 times the multiplier 1.5 while chasing, and back to exactly 1 once calm.
    EXPECT_FLOAT_EQ(chaser.Speed(), c.ExpectedAggressive ? 1.5f : 1.0f);
    glm::vec3 glow = parts.Renderer->GetMaterial().EmissionColour;
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(glow[i], c.ExpectedGlow[i], 1e-4f) << "channel " << i;
    // The material's keyword must follow the chase along with the colour, as a calm enemy should
    // have its emission switched off.
    EXPECT_EQ(parts.Renderer->GetMaterial().IsKeywordEnabled("_EMISSION"), c.ExpectedAggressive);
    if (c.Next != ChaseCase::Stays) {
        // The angle is drawn at random and could by chance be close to zero. The world seeds the
        // random source with a fixed value, so a run gives the same draws as the last one.
        EXPECT_GT(HeadingGap(YawOf(transform), aimed), 1.0f) << "it turns by a random angle once calm";
    }
}

INSTANTIATE_TEST_SUITE_P(Characters, ChaseTable, ::testing::ValuesIn(CHASE_CASES),
                         [](const auto& info) { return info.param.Name; });

// ---- The glow through many chases

enum class GlowKind { Chaser, Rusher };

// Runs the same comings and goings against both kinds of mover that can chase, since they share
// the expected glow.
class GlowTable : public EnemyWorld, public ::testing::WithParamInterface<GlowKind> {};

TEST_P(GlowTable, EveryChaseGlowsInTheEnemysOwnHueAndEveryCalmPutsTheGlowOut) {
    auto& hero = MakeCharacter(CharacterTests::BaseSpells(), 1.9f, {30, 0, 0});
    // Standing still, so that only the character's comings and goings change it.
    Move::BaseMove* mover = nullptr;
    // Speed 0 stays 0 under any multiplier, so the mover keeps its place through the chases.
    if (GetParam() == GlowKind::Chaser) mover = &MakeEnemy<Move::MoveAttraction>({0, 0, 0}, 0, 0);
    else mover = &MakeEnemy<Move::MoveBounce>({0, 0, 0}, 0, 0);
    ChaserParts parts = AddChaserParts(mover->Owner(), {0.5f, 0.25f, 0});
    auto& animator = mover->Owner().AddComponent<Engine::Animator>();
    animator.SetController(AggressionAnimator());
    // Template and set-up belong to the two derived classes, and Init takes different arguments in
    // each, so the concrete mover has to be found again here.
    if (auto* chaser = dynamic_cast<Move::MoveAttraction*>(mover)) {
        chaser->SetTemplate(parts.Renderer, parts.Detect);
        chaser->Init(1.5f, 6, 15, {-180, 180}, &animator);
    }
    if (auto* rusher = dynamic_cast<Move::MoveBounce*>(mover)) {
        rusher->SetTemplate(parts.Renderer, parts.Detect);
        rusher->Init(1.5f, 6, &animator);
    }
    auto glow = [&] { return parts.Renderer->GetMaterial().EmissionColour; };

    // One chase would not be enough: calming leaves the material black. If the hue were read from
    // the material each time, the second chase would glow grey instead of (3.7, 1.85, 0).
    for (int chase = 1; chase <= 3; ++chase) {
        hero.GetTransform().SetPosition({3, 0, 0});
        StepFor(0.3f);
        EXPECT_LT(glm::distance(glow(), glm::vec3(3.7f, 1.85f, 0)), 1e-4f) << "chase " << chase;
        EXPECT_TRUE(parts.Renderer->GetMaterial().IsKeywordEnabled("_EMISSION")) << "chase " << chase;
        hero.GetTransform().SetPosition({30, 0, 0});
        StepFor(0.3f);
        // Calm ends at black and not at the material's first colour (0.5, 0.25, 0).
        EXPECT_LT(glm::length(glow()), 1e-4f) << "calm after chase " << chase;
        EXPECT_FALSE(parts.Renderer->GetMaterial().IsKeywordEnabled("_EMISSION")) << "calm after chase " << chase;
    }
}

INSTANTIATE_TEST_SUITE_P(Movers, GlowTable, ::testing::Values(GlowKind::Chaser, GlowKind::Rusher),
                         [](const auto& info) { return info.param == GlowKind::Chaser ? "Chaser" : "Rusher"; });

// ---- The rusher

struct RushCase {
    std::string Name;
    // Distances of 30 and 3 lie on either side of the 6 given to Init below.
    glm::vec3 CharacterAt;
    bool Safe;
    bool ExpectedAggressive;
};

// The last two rows differ in the safe zone alone, so it must be the reason for the different
// outcome.
const RushCase RUSH_CASES[] = {
    {"ACalmRusherBouncesOffAWall", {0, 0, -30}, false, false},
    {"AnAggressiveRusherTurnsOnTheCharacterAtAWall", {0, 0, -3}, false, true},
    {"ACharacterInASafeZoneLeavesItCalm", {0, 0, -3}, true, false},
};

class RushTable : public EnemyWorld, public ::testing::WithParamInterface<RushCase> {};

TEST_P(RushTable, TheRusherKeepsItsHeadingAndAtAWallTurnsOnTheCharacterOnlyWhenAggressive) {
    const RushCase& c = GetParam();
    auto& hero = MakeCharacter(CharacterTests::BaseSpells(), 1.9f, c.CharacterAt);
    if (c.Safe) hero.IsSafeZone();
    // The near face is at 1.75, which the body with its radius of 0.5 touches after 1.25 units.
    Block("Wall", {2, 0, 0}, {0.5f, 1, 20});
    auto& rusher = MakeEnemy<Move::MoveBounce>({0, 0, 0}, 90, 2);
    ChaserParts parts = AddChaserParts(rusher.Owner());
    auto& animator = rusher.Owner().AddComponent<Engine::Animator>();
    animator.SetController(AggressionAnimator());
    rusher.SetTemplate(parts.Renderer, parts.Detect);
    rusher.Init(1.5f, 6, &animator);
    const Engine::Transform& transform = rusher.GetTransform();

    // Even at the aggressive speed of 3 it covers at most 0.6 units by now, so the wall can have
    // had no part in these checks.
    StepFor(0.2f);
    EXPECT_EQ(rusher.IsTarget(), c.ExpectedAggressive);
    EXPECT_EQ(animator.GetBool(Engine::Animator::StringToHash("IsAggressive")), c.ExpectedAggressive);
    EXPECT_NEAR(YawOf(transform), 90, 0.01f) << "it does not turn while it detects the character";

    // Steps until the heading first changes, so the check comes right after the turn. The counter
    // goes up just while the heading holds, and the limit of 100 steps ends the loop if no wall is
    // met.
    int step = 0;
    while (HeadingGap(YawOf(transform), 90) < 0.01f && step++ < 100) Step();
    ASSERT_LT(step, 100) << "it never reached the wall";
    if (c.ExpectedAggressive) {
        // From about (1.25, 0) the character at (0, -3) lies at a heading of roughly -157, clearly
        // apart from the -90 of a plain bounce.
        EXPECT_LT(HeadingGap(YawOf(transform), YawOf(MoveForwardLook(hero, transform))), 0.5f);
        EXPECT_EQ(Rebounds(), 0) << "turning on the character makes no bounce sound";
    } else {
        EXPECT_NEAR(HeadingGap(YawOf(transform), -90), 0, 0.5f);
        EXPECT_EQ(Rebounds(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Characters, RushTable, ::testing::ValuesIn(RUSH_CASES),
                         [](const auto& info) { return info.param.Name; });

// ---- The stopper's cycle

struct CycleCase {
    std::string Name;
    float MoveTime;
    float StopTime;
};

// One row stands for less time than it moves and the other for longer, so mixing up the two spans
// would fail.
const CycleCase CYCLE_CASES[] = {
    {"ShortStops", 0.5f, 0.3f},
    {"LongStops", 0.2f, 0.6f},
};

class CycleTable : public EnemyWorld, public ::testing::WithParamInterface<CycleCase> {};

TEST_P(CycleTable, TheStopperMovesAndStandsInTurnsAndSaysSoBeforeEachChange) {
    const CycleCase& c = GetParam();
    // The strong damping of 20 makes the body stop quickly once the mover no longer drives it, and
    // shows that it does not slow it on the move.
    auto& stopper = MakeEnemy<Move::MoveStopper>({0, 0, 0}, 0, 2, 20);
    // Both ends of each span are equal, which takes the chance out of its length and makes the
    // times below exact.
    stopper.Init({c.MoveTime, c.MoveTime}, {c.StopTime, c.StopTime});
    struct Change {
        bool IsMoving;
        bool WasMoving;
        double At;
    };
    std::vector<Change> changes;
    double start = Engine::Time::TimeSinceStart();
    // The mover's own flag is read inside the callback. It must still hold the old value there,
    // which is how listeners can tell that the event comes before the change.
    stopper.OnIsMoving.Subscribe([&](bool moving) {
        changes.push_back({moving, stopper.IsMoving(), Engine::Time::TimeSinceStart() - start});
    });
    // Taken from the body and not from the mover, since the question is what the damping leaves of
    // the motion.
    auto speed = [&] { return glm::length(stopper.Owner().GetComponent<Engine::Rigidbody>()->Velocity()); };

    float period = c.MoveTime + c.StopTime;
    StepFor(c.MoveTime * 0.5f);
    EXPECT_TRUE(stopper.IsMoving());
    EXPECT_GT(speed(), 1.2f);
    // For spans of 0.5 and 0.3 the checks fall at 0.25 (moving), 0.77 (standing until 0.8), 1.05
    // (moving until 1.3) and, one period later, at 1.85.
    StepFor(c.MoveTime * 0.5f + c.StopTime * 0.9f);
    EXPECT_FALSE(stopper.IsMoving());
    EXPECT_LT(speed(), 0.2f) << "standing, it leaves the body to its damping";
    StepFor(c.StopTime * 0.1f + c.MoveTime * 0.5f);
    EXPECT_TRUE(stopper.IsMoving());
    EXPECT_NEAR(speed(), 2, 1e-3f) << "on the move its damping takes nothing off its cruise speed";
    // Halfway through its third moving span: two whole cycles of changes behind it.
    StepFor(period);

    // Stops the test on a wrong count. The first change is a stop, as starting to move at the
    // beginning raises no event.
    ASSERT_EQ(changes.size(), 4u);
    for (size_t i = 0; i < changes.size(); ++i) {
        bool moving = i % 2 == 1;
        // The whole-number division gives the finished cycles. For change 3 with spans 0.5 and 0.3
        // that is 1 * 0.8 + 0.5 + 0.3, so 1.6 s.
        double expectedAt = (i / 2) * period + c.MoveTime + (moving ? c.StopTime : 0);
        EXPECT_EQ(changes[i].IsMoving, moving) << "change " << i;
        EXPECT_EQ(changes[i].WasMoving, !moving) << "raised before the change, change " << i;
        EXPECT_NEAR(changes[i].At, expectedAt, STEP + 1e-4) << "change " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Spans, CycleTable, ::testing::ValuesIn(CYCLE_CASES),
                         [](const auto& info) { return info.param.Name; });

// ---- A mover reused from its pool starts fresh

enum class MoverKind { Forward, Stopper, Chaser, Rusher };

struct ReuseCase {
    std::string Name;
    MoverKind Kind;
};

const ReuseCase REUSE_CASES[] = {
    {"Forward", MoverKind::Forward},
    {"Stopper", MoverKind::Stopper},
    {"Chaser", MoverKind::Chaser},
    {"Rusher", MoverKind::Rusher},
};

class ReuseTable : public EnemyWorld, public ::testing::WithParamInterface<ReuseCase> {
protected:
    // Builds a mover of the given kind, ready to run. The animator is handed back through the
    // reference for the two chasing kinds and is left untouched for the others, so the caller has
    // to pass it in as null.
    Move::BaseMove& Make(MoverKind kind, Engine::Animator*& animator) {
        Move::BaseMove* move = nullptr;
        switch (kind) {
        case MoverKind::Forward: move = &MakeEnemy<Move::MoveForward>({0, 0, 0}, 0, 1); break;
        case MoverKind::Stopper: {
            auto& stopper = MakeEnemy<Move::MoveStopper>({0, 0, 0}, 0, 1, 20);
            // A short move and a long stop: after 0.4 s it is sure to be standing, and it does not
            // start again by itself during the test.
            stopper.Init({0.2f, 0.2f}, {5, 5});
            move = &stopper;
            break;
        }
        case MoverKind::Chaser:
        case MoverKind::Rusher: {
            // The two branches make different classes, so one is cast to the common base to give
            // the expression a single type.
            Move::BaseMove& chasing = kind == MoverKind::Chaser
                                          ? static_cast<Move::BaseMove&>(MakeEnemy<Move::MoveAttraction>({0, 0, 0}, 0, 1))
                                          : MakeEnemy<Move::MoveBounce>({0, 0, 0}, 0, 1);
            ChaserParts parts = AddChaserParts(chasing.Owner());
            animator = &chasing.Owner().AddComponent<Engine::Animator>();
            animator->SetController(AggressionAnimator());
            if (auto* chaser = dynamic_cast<Move::MoveAttraction*>(&chasing)) {
                chaser->SetTemplate(parts.Renderer, parts.Detect);
                chaser->Init(1.5f, 6, 15, {-180, 180}, animator);
            } else {
                auto& rusher = dynamic_cast<Move::MoveBounce&>(chasing);
                rusher.SetTemplate(parts.Renderer, parts.Detect);
                rusher.Init(1.5f, 6, animator);
            }
            move = &chasing;
            break;
        }
        }
        return *move;
    }

    // The two chasing classes each have their own IsTarget. A mover of another kind cannot chase
    // and counts as calm.
    static bool IsAggressive(const Move::BaseMove& move) {
        if (auto* chaser = dynamic_cast<const Move::MoveAttraction*>(&move)) return chaser->IsTarget();
        if (auto* rusher = dynamic_cast<const Move::MoveBounce*>(&move)) return rusher->IsTarget();
        return false;
    }
};

TEST_P(ReuseTable, ASpawnFromThePoolTakesItsNewHeadingAndSpeedUnfrozenAndCalm) {
    MoverKind kind = GetParam().Kind;
    // Straight ahead and within the reach of 6, so a mover that can chase does so without having
    // to turn first.
    auto& hero = MakeCharacter(CharacterTests::BaseSpells(), 1.9f, {0, 0, 3});
    Engine::Animator* animator = nullptr;
    Move::BaseMove& move = Make(kind, animator);
    std::vector<bool> moving;
    auto* stopper = dynamic_cast<Move::MoveStopper*>(&move);
    if (stopper) stopper->OnIsMoving.Subscribe([&](bool value) { moving.push_back(value); });

    // Chasing (where it can), standing (the stopper), then frozen, when it goes back to its pool.
    StepFor(0.4f);
    if (kind == MoverKind::Chaser || kind == MoverKind::Rusher) {
        // The starting state is asserted, since a mover that was calm anyway would prove nothing
        // about being calmed.
        ASSERT_TRUE(IsAggressive(move));
    }
    if (stopper) {
        ASSERT_FALSE(stopper->IsMoving());
    }
    move.FrostSwitch(true);
    StepFor(0.2f);
    Engine::GameObject& enemy = move.Owner();
    enemy.SetActive(false);
    // The character leaves while the enemy is switched off, so the mover may not carry its old
    // target into the next spawn.
    hero.GetTransform().SetPosition({0, 0, -40});
    StepFor(0.5f);

    // The next spawn: switched on by the pool, then placed, headed and given its speed.
    enemy.SetActive(true);
    enemy.GetTransform().SetPosition({20, 0, 0});
    move.SetRotation(Yaw(180));
    move.SetStartSpeed(2);
    // Comes last, after heading and speed are in place. The checks that follow run before a step,
    // so these calls alone have to bring the mover to its fresh state.
    move.Reinitialize();
    EXPECT_FALSE(move.IsFrozen());
    EXPECT_FALSE(IsAggressive(move));
    EXPECT_NEAR(HeadingGap(YawOf(move.GetTransform()), 180), 0, 0.01f);
    if (animator) {
        EXPECT_FALSE(animator->GetBool(Engine::Animator::StringToHash("IsAggressive")));
    }
    if (stopper) {
        EXPECT_TRUE(stopper->IsMoving());
        // One stop from the first life and one start from the restart. Freezing and switching off
        // raise no event of their own.
        EXPECT_EQ(moving, (std::vector<bool>{false, true}));
    }

    StepFor(0.12f);
    EXPECT_FLOAT_EQ(move.Speed(), 2);
    glm::vec3 velocity = enemy.GetComponent<Engine::Rigidbody>()->Velocity();
    // Heading 180 points along -z, so speed 2 is (0, 0, -2). A mover still on its old heading
    // would be about 4 away from that.
    EXPECT_LT(glm::distance(velocity, glm::vec3(0, 0, -2)), 0.6f);
    if (stopper) {
        // Its cycle runs again from the start: it stands after its moving span.
        StepFor(0.12f);
        EXPECT_FALSE(stopper->IsMoving());
        EXPECT_EQ(moving, (std::vector<bool>{false, true, false}));
    }
}

INSTANTIATE_TEST_SUITE_P(Movers, ReuseTable, ::testing::ValuesIn(REUSE_CASES),
                         [](const auto& info) { return info.param.Name; });

} // namespace
} // namespace EnemyTests

// Enemies spawned from the battle scene's pools: each type comes out as its own variant, placed,
// turned to a whole-degree heading and scaled by its config; a reused instance starts fresh; a
// contact costs one life whichever side sees it first; requests that cannot be served are
// refused plainly.
// First: the aura header names the shared effect registry by a namespace that the enemies'
// own effect namespace would otherwise hide.
#include "GamePlay/Entities/Enemies/Skill/Field/FasterFieldSpell.h"

#include "EnemyBattle.h"

#include "GamePlay/Entities/Enemies/Configs/Fields/FasterEnemyConfig.h"
#include "GamePlay/Entities/Enemies/Configs/Standards/StrikerEnemyConfig.h"
#include "GamePlay/Entities/Enemies/EnemyHelper.h"
#include "GamePlay/Entities/Enemies/Move/BaseMove.h"
#include "GamePlay/Entities/Enemies/Move/MoveBounce.h"
#include "GamePlay/Entities/Enemies/Move/MoveStopper.h"
#include "GamePlay/Entities/Enemies/Variants/Fields/AttractionEnemy.h"
#include "GamePlay/Entities/Enemies/Variants/Fields/FasterEnemy.h"
#include "GamePlay/Entities/Enemies/Variants/Fields/GrowUpEnemy.h"
#include "GamePlay/Entities/Enemies/Variants/Fields/ManaEaterEnemy.h"
#include "GamePlay/Entities/Enemies/Variants/Fields/RepulsionEnemy.h"
#include "GamePlay/Entities/Enemies/Variants/Fields/SlowerFieldEnemy.h"
#include "GamePlay/Entities/Enemies/Variants/Standards/GrowUpDownEnemy.h"
#include "GamePlay/Entities/Enemies/Variants/Standards/JustEnemy.h"
#include "GamePlay/Entities/Enemies/Variants/Standards/PatrolEnemy.h"
#include "GamePlay/Entities/Enemies/Variants/Standards/SometimesEnemy.h"
#include "GamePlay/Entities/Enemies/Variants/Standards/StopperEnemy.h"
#include "GamePlay/Entities/Enemies/Variants/Standards/StrikerEnemy.h"
#include "GamePlay/Entities/Enemies/Spawn/EnemySpawner.h"
#include "tests/support/CaseName.h"

#include "engine/Animation/Animator.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/SphereCollider.h"
#include "engine/Render/MeshRenderer.h"

#include <set>
#include <stdexcept>
#include <typeinfo>

namespace {

using namespace EnemyTests;
namespace Variants = GamePlay::Entities::Enemies::Variants;
namespace Move = GamePlay::Entities::Enemies::Move;

// Pairs a type with a check for the class its pool should hand out. The class is wrapped in a
// plain function pointer because a table row cannot hold a type itself.
struct TypeCase {
    EnemyType Type;
    bool (*IsVariant)(const Enemy&);
};

// The pointer form of the cast gives null on a mismatch, so a wrong variant fails an expectation
// instead of throwing. A class derived from T would pass as well.
template <typename T>
bool Is(const Enemy& enemy) {
    return dynamic_cast<const T*>(&enemy) != nullptr;
}

// A type without a row here is not covered by the suite below. The position of a row also goes
// into its case name, so moving rows renames the cases.
const TypeCase TYPE_CASES[] = {
    {EnemyType::Striker, Is<Variants::Standards::StrikerEnemy>},
    {EnemyType::Just, Is<Variants::Standards::JustEnemy>},
    {EnemyType::Patrol, Is<Variants::Standards::PatrolEnemy>},
    {EnemyType::Sometimes, Is<Variants::Standards::SometimesEnemy>},
    {EnemyType::Stopper, Is<Variants::Standards::StopperEnemy>},
    {EnemyType::GrowUpDown, Is<Variants::Standards::GrowUpDownEnemy>},
    {EnemyType::Attraction, Is<Variants::Fields::AttractionEnemy>},
    {EnemyType::Faster, Is<Variants::Fields::FasterEnemy>},
    {EnemyType::GrowUp, Is<Variants::Fields::GrowUpEnemy>},
    {EnemyType::ManaEater, Is<Variants::Fields::ManaEaterEnemy>},
    {EnemyType::Repulsion, Is<Variants::Fields::RepulsionEnemy>},
    {EnemyType::Slower, Is<Variants::Fields::SlowerFieldEnemy>},
};

// EnemyBattle already brings the test base class, so just the parameter interface is added.
// TestWithParam would bring in that base a second time.
class EveryEnemyType : public EnemyBattle, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(EveryEnemyType, SpawnsFromItsPoolAsItsVariantPlacedTurnedByWholeDegreesAndSizedByItsConfig) {
    // Both edits return in the checks below: the size as a uniform scale of 30, the speed as a
    // start speed of 2.5 units a second.
    Engine::Json edit = {{"Size", 30}, {"MoveSpeed", 2.5f}};
    // The stopper's default moving span is none at all: give it the second watched below.
    if (GetParam().Type == EnemyType::Stopper) edit["MoveTime"] = {5, 5};
    // Held by reference, because the enemy is checked further down to point at this very object
    // and not at an equal copy.
    const BaseEnemyConfig& config = Config(GetParam().Type, edit);
    const glm::vec3 where{25, 0.5f, 3};
    Enemy* enemy = Spawn(config, where);
    ASSERT_NE(enemy, nullptr);
    EXPECT_TRUE(GetParam().IsVariant(*enemy));
    EXPECT_EQ(enemy->BaseEnemyConfig(), &config);
    EXPECT_TRUE(enemy->Owner().ActiveInHierarchy());
    EXPECT_EQ(enemy->GetTransform().Position(), where);
    EXPECT_EQ(enemy->GetTransform().LocalScale, glm::vec3(30.0f));
    EXPECT_EQ(enemy->Size().StartScale(), glm::vec3(30.0f));
    ASSERT_NE(enemy->Move(), nullptr);
    EXPECT_EQ(enemy->Move()->StartSpeed(), 2.5f);
    // A fractional heading shows as its distance to the nearest whole number: 37.4 lies 0.4 from
    // 37, far over the 0.001 left for float error.
    float heading = HeadingOf(enemy->Move()->Rotation());
    EXPECT_NEAR(heading, std::round(heading), 1e-3f);
    // A new spawn goes to the end of the spawner's list, so the last entry has to be this enemy.
    EXPECT_EQ(Spawner->AllObject().back(), enemy);

    // It moves off at its cruise speed: once its start (a tenth of a second) is over it covers
    // 2.5 units of floor in a second.
    Step(10);
    // The enemy hands out its mover through a more general type. The started flag is read from
    // BaseMove, hence the cast and the null check after it.
    auto* mover = dynamic_cast<Move::BaseMove*>(enemy->Move());
    ASSERT_NE(mover, nullptr);
    EXPECT_TRUE(mover->HasStarted());
    // Multiplying by (1, 0, 1) drops the height, so settling or bobbing does not count as ground
    // covered.
    auto onTheFloor = [&] { return enemy->GetTransform().Position() * glm::vec3(1, 0, 1); };
    // The path is summed step by step, since a bounce on the way would make the straight line from
    // start to end too short. With steps of 0.02 s that is 50 steps of 0.05 units, 2.5 in all.
    float covered = 0;
    glm::vec3 last = onTheFloor();
    for (int i = 0; i < static_cast<int>(1.0f / Engine::Time::FIXED_DELTA_TIME); ++i) {
        Step();
        covered += glm::distance(onTheFloor(), last);
        last = onTheFloor();
    }
    EXPECT_NEAR(covered, 2.5f, 0.05f) << "units in a second";
    ASSERT_NE(enemy->Activity().Animator(), nullptr);
    EXPECT_FALSE(Log->Contains(Engine::LogLevel::Error, "Enemy")) << "no set-up fault";
}

INSTANTIATE_TEST_SUITE_P(Types, EveryEnemyType, ::testing::ValuesIn(TYPE_CASES), [](const auto& info) {
    return TestSupport::CaseName(info.index, GamePlay::Entities::Enemies::EnemyTypeName(info.param.Type));
});

using EnemySpawn = EnemyBattle;

// With 360 possible headings, 2000 even draws miss between one and two of them on average, so
// asking for more than 340 leaves a wide margin and still catches a draw stuck in part of the
// turn.
TEST_F(EnemySpawn, HeadingsAreWholeDegreesFromMinus180To179AboutTheVerticalAxis) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        glm::quat heading = GamePlay::Entities::Enemies::Spawn::EnemySpawner::RandomHeading();
        // A turn about the vertical leaves the up vector where it is. A tilt of a single degree
        // would already lower its y to about 0.99985, well outside the tolerance.
        glm::vec3 axisCheck = heading * glm::vec3(0, 1, 0);
        EXPECT_NEAR(axisCheck.y, 1.0f, 1e-5f) << "about the vertical axis only";
        float degrees = HeadingOf(heading);
        // Rounded and not cut off, because a heading of 45 may come back from the quaternion as
        // 44.9999, which a plain cast would turn into 44.
        int whole = static_cast<int>(std::lround(degrees));
        EXPECT_NEAR(degrees, static_cast<float>(whole), 1e-3f);
        // -180 and 180 are one heading; the draw never gives 180 itself.
        seen.insert(whole == 180 ? -180 : whole);
    }
    // The set is ordered, so its first and last elements are the smallest and the largest heading
    // drawn.
    EXPECT_GE(*seen.begin(), -180);
    EXPECT_LE(*seen.rbegin(), 179);
    EXPECT_GT(seen.size(), 340u) << "spread over the whole turn";
}

// The pool is first drained to one free instance. Without that the second spawn could hand out
// another enemy, and nothing would be shown about reuse.
TEST_F(EnemySpawn, AReusedInstanceIsListedAgainAndTakesTheSizeAndSpeedOfItsNewConfig) {
    TakeAllButOne(EnemyType::Just);
    Enemy* first = Spawn(Config(EnemyType::Just, {{"Size", 40}}));
    ASSERT_NE(first, nullptr);
    Step(5);
    // Going back to the pool switches the object off but does not destroy it, so the pointer stays
    // valid for the comparison after the next spawn.
    ReturnToPool(*first);
    EXPECT_FALSE(first->Owner().ActiveSelf());

    Enemy* second = Spawn(Config(EnemyType::Just, {{"Size", 25}, {"MoveSpeed", 5}}));
    EXPECT_EQ(second, first) << "the free instance is handed out again";
    EXPECT_EQ(second->GetTransform().LocalScale, glm::vec3(25.0f));
    EXPECT_EQ(second->Move()->StartSpeed(), 5.0f);
    // The list records spawns, not instances: the same pointer stands in its last two places,
    // since the return to the pool did not take the first entry out.
    const auto& all = Spawner->AllObject();
    // This has to stop the test, because size() - 2 would wrap around to a huge index on a shorter
    // list.
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(all[all.size() - 1], all[all.size() - 2]);
}

// One movement speed and size with the playback speed they should give. Name ends up in the case
// name.
struct AnimationCase {
    const char* Name;
    float Speed;
    float Scale;
    float Expected;
};

// No battle is built for these cases: the function under test is static and works from its two
// arguments alone.
class AnimationSpeed : public ::testing::TestWithParam<AnimationCase> {};

TEST_P(AnimationSpeed, FollowsTheMovementSpeedAndTheSizeBetweenHalfAndTwoAndAHalf) {
    EXPECT_NEAR(Enemy::AnimationSpeedFor(GetParam().Speed, GetParam().Scale), GetParam().Expected, 1e-5f);
}

// The first two rows show that standing still, or as good as still, gives 0 and is not lifted to
// the lower bound of a half. The last row shows that a size of 0 yields the upper bound 2.5 and
// not an infinite speed.
INSTANTIATE_TEST_SUITE_P(Cases, AnimationSpeed,
                         ::testing::Values(AnimationCase{"standing", 0.0f, 40, 0.0f},
                                           AnimationCase{"barely moving", 0.001f, 40, 0.0f},
                                           AnimationCase{"cruise at size 40", 3.0f, 40, 2.5f},
                                           AnimationCase{"slow and huge", 0.5f, 400, 1.0f},
                                           AnimationCase{"slow and enormous", 1.0f, 1000, 1.1f},
                                           AnimationCase{"no size at all", 1.0f, 0, 2.5f}),
                         [](const auto& info) { return TestSupport::CaseName(info.index, info.param.Name); });

// Speed 3 at size 40 is the cruise row of the table above, so 2.5 is expected here too. No step
// runs between a change and its check: the new speed must reach the animator within the call.
TEST_F(EnemySpawn, TheAnimatorRunsAtTheSpeedOfTheConfigAndFollowsEverySpeedChange) {
    Enemy* enemy = Spawn(Config(EnemyType::Just, {{"MoveSpeed", 3}, {"Size", 40}}));
    Engine::Animator* animator = enemy->Activity().Animator();
    ASSERT_NE(animator, nullptr);
    EXPECT_FLOAT_EQ(animator->Speed(), 2.5f);
    enemy->ChangeSpeed(0);
    EXPECT_FLOAT_EQ(animator->Speed(), 0.0f);
    enemy->ChangeSpeed(3);
    EXPECT_FLOAT_EQ(animator->Speed(), 2.5f);
}

// The enemy is returned while it is still frozen, the state most likely to leak into the next
// spawn. The mover pointer taken before the return is used again afterwards, as the instance is
// the same.
TEST_F(EnemySpawn, AReusedEnemyStartsFreshItsNewHeadingAtCruiseSpeedUnfrozen) {
    TakeAllButOne(EnemyType::Just);
    Enemy* enemy = Spawn(EnemyType::Just);
    Step(10);
    enemy->ChaneFreezeState(true);
    // At 0.02 s a step this is 0.4 s, enough for the freeze to bring the speed down to zero.
    Step(20);
    auto* mover = dynamic_cast<Move::BaseMove*>(enemy->Move());
    ASSERT_NE(mover, nullptr);
    EXPECT_TRUE(mover->IsFrozen());
    EXPECT_NEAR(mover->Speed(), 0.0f, 1e-4f);
    EXPECT_TRUE(enemy->Activity().Animator()->GetBool(Engine::Animator::StringToHash(Enemy::IS_FROZEN)));
    ReturnToPool(*enemy);

    Enemy* again = Spawn(Config(EnemyType::Just, {{"MoveSpeed", 4}}));
    ASSERT_EQ(again, enemy);
    // Checked before any step, so the spawn itself must have lifted the freeze, on the mover and
    // on the animator alike.
    EXPECT_FALSE(mover->IsFrozen());
    EXPECT_FALSE(again->Activity().Animator()->GetBool(Engine::Animator::StringToHash(Enemy::IS_FROZEN)))
        << "no frost on a fresh enemy";
    // The transform is compared with the mover's heading before a step has run, so the turn cannot
    // be left to the first physics update.
    EXPECT_NEAR(HeadingOf(again->GetTransform().Rotation()), HeadingOf(mover->Rotation()), 1e-3f)
        << "it faces its new heading at once";
    Step(10);
    EXPECT_NEAR(mover->Speed(), 4.0f, 1e-3f);
    // Directions are compared instead of degrees, since 180 and -180 are one heading but differ by
    // 360 as numbers. A length of 0.05 between unit vectors is a little under 3 degrees.
    EXPECT_NEAR(glm::length(again->GetTransform().Forward() - mover->Rotation() * glm::vec3(0, 0, 1)), 0.0f, 0.05f)
        << "away from walls it keeps that heading";
}

TEST_F(EnemySpawn, AReusedStopperStartsItsCycleAgainMoving) {
    // Equal ends leave the random spans no choice: it moves for 0.2 s and then stands for 5 s, so
    // a check at 0.6 s falls well inside the stop.
    const BaseEnemyConfig& config = Config(EnemyType::Stopper, {{"MoveTime", {0.2f, 0.2f}}, {"StopTime", {5, 5}}});
    TakeAllButOne(EnemyType::Stopper);
    Enemy* enemy = Spawn(config);
    auto* stopper = dynamic_cast<Move::MoveStopper*>(enemy->Move());
    ASSERT_NE(stopper, nullptr);
    const int isMoving = Engine::Animator::StringToHash(Variants::Standards::StopperEnemy::IS_MOVING);
    Step(30);
    EXPECT_FALSE(stopper->IsMoving()) << "it stopped after its moving span";
    EXPECT_FALSE(enemy->Activity().Animator()->GetBool(isMoving));
    // The stop is shown through the IsMoving parameter alone. The playback speed is not set to
    // zero, or the standing clip would not play.
    EXPECT_FLOAT_EQ(enemy->Activity().Animator()->Speed(), 2.5f) << "its animation keeps the pace of its cruise speed";
    ReturnToPool(*enemy);

    ASSERT_EQ(Spawn(config), enemy);
    // The instance went back in the middle of its stop, so both the mover and the animator have to
    // be set moving again by the spawn.
    EXPECT_TRUE(stopper->IsMoving());
    EXPECT_TRUE(enemy->Activity().Animator()->GetBool(isMoving));
    // Five steps are 0.1 s, still inside the new moving span of 0.2 s.
    Step(5);
    EXPECT_GT(stopper->Speed(), 0.0f);
}

// The two variants treat a second config differently. The rusher takes its multiplier at its first
// set-up and keeps 2 when 3 is offered, while the aura takes over its field size on both spawns,
// 1.2 and then 2.
TEST_F(EnemySpawn, ARusherKeepsItsFirstConfigWhileAnAuraTakesEverySpawnsValues) {
    TakeAllButOne(EnemyType::Striker);
    TakeAllButOne(EnemyType::Faster);
    Enemy* striker = Spawn(Config(EnemyType::Striker, {{"AggressiveSpeedMultiplier", 2.0f}}));
    Step(2);
    auto* rusher = dynamic_cast<Move::MoveBounce*>(striker->Move());
    ASSERT_NE(rusher, nullptr);
    EXPECT_FLOAT_EQ(rusher->AggressiveSpeedMultiplier(), 2.0f);
    ReturnToPool(*striker);
    ASSERT_EQ(Spawn(Config(EnemyType::Striker, {{"AggressiveSpeedMultiplier", 3.0f}})), striker);
    Step(2);
    EXPECT_FLOAT_EQ(rusher->AggressiveSpeedMultiplier(), 2.0f) << "set up once per instance";

    Enemy* rocket = Spawn(Config(EnemyType::Faster, {{"FieldSize", 1.2f}}));
    // The aura sits below the enemy, and its own local scale carries the field size. The pointer
    // stays good across the return because the whole instance is reused.
    auto* aura = rocket->Owner().GetComponentInChildren<GamePlay::Entities::Enemies::Skill::Field::FasterFieldSpell>();
    ASSERT_NE(aura, nullptr);
    EXPECT_EQ(aura->GetTransform().LocalScale, glm::vec3(1.2f));
    ReturnToPool(*rocket);
    ASSERT_EQ(Spawn(Config(EnemyType::Faster, {{"FieldSize", 2.0f}})), rocket);
    EXPECT_EQ(aura->GetTransform().LocalScale, glm::vec3(2.0f)) << "set up at every spawn";
}

TEST_F(EnemySpawn, AConfigOfAnotherClassLeavesTheVariantAloneAndTheEnemyStillMoves) {
    // A wanderer's config in the rushers' pool: no rush set-up, but the base speed and size hold.
    const BaseEnemyConfig& wanderer = Config(EnemyType::Just, {{"MoveSpeed", 2}, {"Size", 35}});
    // The spawn data names the pool by a string and carries the config separately, so the two can
    // disagree. The spawner is called directly here to build exactly that mismatch.
    Enemy* enemy = Spawner->Spawn(GamePlay::Entities::Enemies::Spawn::EnemySpawnData("Striker", {30, 0.5f, 0}, &wanderer));
    ASSERT_NE(enemy, nullptr);
    Step(10);
    auto* rusher = dynamic_cast<Move::MoveBounce*>(enemy->Move());
    ASSERT_NE(rusher, nullptr);
    // With no rusher config to read from, the multiplier has to stay at the mover's own default.
    EXPECT_FLOAT_EQ(rusher->AggressiveSpeedMultiplier(), Move::MoveBounce::DEFAULT_AGGRESSIVE_SPEED_MULTIPLIER);
    EXPECT_NEAR(rusher->Speed(), 2.0f, 1e-3f);
    EXPECT_EQ(enemy->GetTransform().LocalScale, glm::vec3(35.0f));
}

// Three refusals with different outcomes: data of the wrong class throws, a null config logs an
// error and gives null, and an unknown pool name throws even with a good config.
TEST_F(EnemySpawn, RequestsThatCannotBeServedAreRefusedPlainly) {
    // Taken first, so that the last check also catches a request that fails but still leaves an
    // entry in the list.
    const size_t before = Spawner->AllObject().size();
    EXPECT_THROW(Spawner->Spawn(GamePlay::Entities::BaseSpawnData("Just", {30, 0.5f, 0})), std::bad_cast);
    EXPECT_EQ(Spawner->Spawn(GamePlay::Entities::Enemies::Spawn::EnemySpawnData("Just", {30, 0.5f, 0}, nullptr)), nullptr);
    EXPECT_TRUE(Log->Contains(Engine::LogLevel::Error, "without a config"));
    EXPECT_THROW(Spawner->Spawn(GamePlay::Entities::Enemies::Spawn::EnemySpawnData("Dragon", {30, 0.5f, 0},
                                                                                    &Config(EnemyType::Just))),
                 std::out_of_range);
    EXPECT_EQ(Spawner->AllObject().size(), before) << "nothing was spawned";
}

// --- Contact

enum class FirstHandler { Character, Obstacle };

// The parameter decides which of the two handlers is called first; the rest of the test is the
// same for both orders.
class EnemyContact : public EnemyBattle, public ::testing::WithParamInterface<FirstHandler> {};

TEST_P(EnemyContact, CostsOneLifeWhicheverSideHandlesItFirstAndSendsTheEnemyBack) {
    Step(2);
    auto& health = Hero->CharacterModel()->Health();
    const int lives = health.HealthCount();
    // No step runs between this spawn and the handlers below, so the two collisions built by hand
    // are the first this pair goes through.
    Enemy* enemy = Spawn(EnemyType::Just, Position() + glm::vec3(5, 0.5f, 0));
    // Each side gets its own collision, in which Other is the collider of the opposite side.
    Engine::Collision toCharacter;
    toCharacter.Other = enemy->Owner().GetComponent<Engine::SphereCollider>();
    Engine::Collision toEnemy;
    toEnemy.Other = Hero->Owner().GetComponent<Engine::SphereCollider>();
    ASSERT_TRUE(toCharacter.Other && toEnemy.Other);

    // Both handlers of one contact, in either order, delivered as the physics step delivers them:
    // a side that a handler has switched off before its turn hears nothing.
    if (GetParam() == FirstHandler::Character) {
        Hero->OnCollisionEnter(toCharacter);
        // Once the character's handler has sent the enemy back, the enemy is switched off and is
        // left out. In the other order the character is still active after the enemy's handler, so
        // its call needs no such check.
        if (enemy->IsActiveAndEnabled()) enemy->OnCollisionEnter(toEnemy);
    } else {
        enemy->OnCollisionEnter(toEnemy);
        Hero->OnCollisionEnter(toCharacter);
    }
    // The running hit is what keeps the second handler from costing another life: the character
    // cannot be hit again until it is over.
    EXPECT_FALSE(health.CanTakeHit()) << "the hit plays out";
    EXPECT_FALSE(enemy->Owner().ActiveSelf()) << "the enemy went back to its pool";
    // The life goes at the end of the hit: one of them, not two.
    Step(static_cast<int>(2.0f / Engine::Time::FIXED_DELTA_TIME));
    EXPECT_EQ(health.HealthCount(), lives - 1);
}

INSTANTIATE_TEST_SUITE_P(Orders, EnemyContact, ::testing::Values(FirstHandler::Character, FirstHandler::Obstacle),
                         [](const auto& info) {
                             return info.param == FirstHandler::Character ? std::string("CharacterFirst")
                                                                          : std::string("ObstacleFirst");
                         });

// Another enemy stands in for something that has no life to lose. Just one handler is called, and
// neither enemy may go back to its pool because of it.
TEST_F(EnemySpawn, AnObstacleThatTouchesWhatCannotTakeAHitDoesNothing) {
    Enemy* enemy = Spawn(EnemyType::Just);
    Enemy* other = Spawn(EnemyType::Just, {33, 0.5f, 0});
    Engine::Collision toEnemy;
    toEnemy.Other = other->Owner().GetComponent<Engine::SphereCollider>();
    enemy->OnCollisionEnter(toEnemy);
    EXPECT_TRUE(enemy->Owner().ActiveSelf());
    EXPECT_TRUE(other->Owner().ActiveSelf());
    EXPECT_FALSE(Log->Contains(Engine::LogLevel::Error, ""));
}

// --- Display names

TEST(EnemyHelper, EveryTypeHasItsDisplayKeyAndNoneIsAMissingKeyWithAClearError) {
    // The keys are not the enum names, so the whole mapping is written out here once more,
    // independent of the helper.
    const std::vector<std::pair<EnemyType, const char*>> keys{
        {EnemyType::Striker, "Sentinel"},  {EnemyType::Just, "Wanderer"},     {EnemyType::Patrol, "Stalker"},
        {EnemyType::Sometimes, "Ghost"},   {EnemyType::Stopper, "Massive"},   {EnemyType::GrowUpDown, "Metamorph"},
        {EnemyType::Attraction, "Magnet"}, {EnemyType::Faster, "Rocket"},     {EnemyType::GrowUp, "Colossal"},
        {EnemyType::ManaEater, "Vampire"}, {EnemyType::Repulsion, "Barrier"}, {EnemyType::Slower, "Skating rink"},
    };
    using GamePlay::Entities::Enemies::EnemyHelper;
    // Comparing the sizes catches an entry added to the helper without a row here, which the loop
    // alone would pass over.
    EXPECT_EQ(EnemyHelper::EnemyTypeToString().size(), keys.size());
    for (const auto& [type, key] : keys) EXPECT_EQ(EnemyHelper::DisplayKey(type), key);

    // The capture must begin before the call that throws, as the error is logged on the way out.
    Engine::ScopedLogCapture log;
    EXPECT_THROW(EnemyHelper::DisplayKey(EnemyType::None), std::out_of_range);
    EXPECT_TRUE(log->Contains(Engine::LogLevel::Error, "'None' has no display name"));
}

} // namespace

namespace {

// --- Looks

struct StateCase {
    // The parameter and value to set on the animator, and the clip that should then play.
    const char* Parameter;
    bool Value;
    const char* Clip;
};

class EnemyAnimatorState : public EnemyBattle, public ::testing::WithParamInterface<StateCase> {};

TEST_P(EnemyAnimatorState, EveryParameterPlaysItsOwnClipOnTheModel) {
    Enemy* enemy = Spawn(EnemyType::Just);
    Engine::Animator* animator = enemy->Activity().Animator();
    ASSERT_NE(animator, nullptr);
    // With the enemy at a standstill its animator has speed 0, yet it must already be in its
    // default state.
    enemy->ChangeSpeed(0);
    Step(2);
    EXPECT_EQ(animator->CurrentState(), "Move") << "an enemy moves by default";
    const int hash = Engine::Animator::StringToHash(GetParam().Parameter);
    EXPECT_TRUE(animator->HasParameter(hash));
    // Standing still the model would not animate at all: give it its cruise pace.
    animator->SetSpeed(1.0f);
    // Set on the animator itself, past the enemy's own logic, so that a failure points at the
    // controller and not at the mover.
    animator->SetBool(hash, GetParam().Value);
    Step(10);
    EXPECT_EQ(animator->CurrentState(), GetParam().Clip);
}

// IsMoving is the one row that sets false, because the enemy starts out moving and leaves the Move
// clip when the flag drops.
INSTANTIATE_TEST_SUITE_P(States, EnemyAnimatorState,
                         ::testing::Values(StateCase{"IsMoving", false, "Idle"}, StateCase{"IsFrozen", true, "Frozen"},
                                           StateCase{"IsAggressive", true, "Aggressive"},
                                           StateCase{"IsGrowing", true, "Growing"},
                                           StateCase{"IsShrinking", true, "Shrinking"},
                                           StateCase{"SwitchActivity", true, "Inactive"}),
                         [](const auto& info) { return TestSupport::CaseName(info.index, info.param.Parameter); });

TEST_F(EnemySpawn, AFrozenEnemyWearsAFrostShellThatGoesWithTheFreeze) {
    Enemy* enemy = Spawn(EnemyType::Just);
    Step(2);
    // The shell is a child of the model that exists from the start; freezing changes how visible
    // it is and does not create it.
    auto* frost = enemy->Owner().GetTransform().Find("Model/Frost");
    ASSERT_NE(frost, nullptr);
    auto* renderer = frost->Owner().GetComponent<Engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    // The w channel is the opacity. At exactly 0 the shell is there but cannot be seen, and it has
    // to come back to that once the freeze ends.
    EXPECT_FLOAT_EQ(renderer->GetMaterial().Colour.w, 0.0f);
    enemy->ChaneFreezeState(true);
    Step(10);
    EXPECT_GT(renderer->GetMaterial().Colour.w, 0.3f);
    enemy->ChaneFreezeState(false);
    Step(10);
    EXPECT_FLOAT_EQ(renderer->GetMaterial().Colour.w, 0.0f);
}

// --- Dangerous rooms

class EnemyRoom : public EnemyBattle {
protected:
    // The entries go in before the base set-up, because the room already holds its enemies when a
    // test body begins.
    void SetUp() override {
        // This entry is not null and so passes as a config, but no enemy can be made for its type.
        // It tests a different refusal from the null entry beside it.
        _none = std::make_unique<BaseEnemyConfig>(EnemyType::None);
        RoomEnemies[1] = {Content::EnemyContent::Shipped().Find(EnemyType::Just), nullptr, _none.get(),
                          Content::EnemyContent::Shipped().Find(EnemyType::Patrol)};
        EnemyBattle::SetUp();
    }

    // The room entry is a bare pointer to this config, so the fixture keeps it alive for the
    // length of the test.
    std::unique_ptr<BaseEnemyConfig> _none;
};

TEST_F(EnemyRoom, SpawnsOneEnemyPerEntryInsideItsFloorAndSkipsTheFaultyOnesWithAClearError) {
    // The reference cast throws if this room is of another class, which ends the test before
    // anything is read from it.
    auto& room = dynamic_cast<GamePlay::Map::Rooms::Variables::DangerousRoom&>(Room(1));
    const auto& used = room.UsedEnemies();
    ASSERT_EQ(used.size(), 2u);
    // The good entries are the first and the last of four. They keep their order, and the skipped
    // ones leave no gaps.
    EXPECT_EQ(used[0]->BaseEnemyConfig()->Type(), EnemyType::Just);
    EXPECT_EQ(used[1]->BaseEnemyConfig()->Type(), EnemyType::Patrol);
    for (const Enemy* enemy : used) {
        glm::vec3 p = enemy->GetTransform().Position();
        // The floor runs from 10 to 40 in x and from -8 to 8 in z, and enemies keep 2.25 from its
        // edges: x from 12.25 to 37.75, z from -5.75 to 5.75.
        EXPECT_GE(p.x, 10 + 2.25f - 1e-3f);
        EXPECT_LE(p.x, 40 - 2.25f + 1e-3f);
        EXPECT_LE(std::abs(p.z), 8 - 2.25f + 1e-3f);
        EXPECT_FLOAT_EQ(p.y, 0.5f);
    }
    EXPECT_TRUE(Log->Contains(Engine::LogLevel::Error, "an enemy entry without a config"));
    EXPECT_TRUE(Log->Contains(Engine::LogLevel::Error, "'None'"));

    // Deactivated, it sends back what it spawned; activated again, it spawns anew.
    Enemy* first = used[0];
    // The first enemy was copied out beforehand, since deactivating empties the very list that the
    // reference above looks at.
    room.Deactivate();
    EXPECT_TRUE(room.UsedEnemies().empty());
    EXPECT_FALSE(first->Owner().ActiveSelf());
    room.Activate();
    EXPECT_EQ(room.UsedEnemies().size(), 2u);
}

TEST_F(EnemyRoom, AnEnemyTheCharacterSentBackAndThatServesAnotherRoomIsNotSentBackAgain) {
    auto& room = dynamic_cast<GamePlay::Map::Rooms::Variables::DangerousRoom&>(Room(1));
    Enemy* patrol = room.UsedEnemies()[1];
    // With the rest of the pool taken, the instance returned next is the one the following spawn
    // must get. The room still lists it all the while.
    TakeAllButOne(EnemyType::Patrol);
    ReturnToPool(*patrol);  // as the character does on contact
    Enemy* again = Spawn(EnemyType::Patrol, {60, 0.5f, 0});
    ASSERT_EQ(again, patrol) << "handed to another user";
    // Cleared so that the last check sees just what the deactivation logs.
    Log->Clear();
    room.Deactivate();
    // Being in the room's list is not enough to be sent back: the enemy now belongs to another
    // spawn and has to stay active.
    EXPECT_TRUE(patrol->Owner().ActiveSelf()) << "it stays with its new user";
    EXPECT_TRUE(room.UsedEnemies().empty());
    EXPECT_FALSE(Log->Contains(Engine::LogLevel::Warning, "second return"));
}

} // namespace

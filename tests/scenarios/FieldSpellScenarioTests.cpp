// Level 1 of the shipped campaign with the two field spells equipped, as the configuration screen
// will save them: the player presses and releases their buttons on the Battle screen by their
// paths while the keys steer a mortal character.
#include "support/SpellScenarioDriver.h"

#include "Content/CharacterContent.h"
#include "Content/EnemyContent.h"
#include "Content/SceneContent.h"
#include "Content/SpellContent.h"
#include "GamePlay/Entities/Character/Spell/FieldsSpell/BaseField.h"
#include "GamePlay/Entities/Character/Spell/FieldsSpell/FreezeFieldControl.h"
#include "GamePlay/Entities/Character/Spell/FieldsSpell/FreezeFieldSpell.h"
#include "GamePlay/Entities/Character/Spell/FieldsSpell/InvulnerabilityFieldControl.h"
#include "GamePlay/Entities/Character/Spell/FieldsSpell/InvulnerabilityFieldSpell.h"
#include "GamePlay/Entities/Enemies/Enemy.h"
#include "GamePlay/Entities/Enemies/Move/BaseMove.h"
#include "GamePlay/Entities/Enemies/Spawn/EnemySpawnData.h"
#include "GamePlay/ISpawner.h"
#include "Services/ObjectPool/PoolDestroyable.h"

#include "engine/Physics/Physics.h"
#include "engine/Physics/SphereCollider.h"
#include "engine/Platform/Random.h"
#include "engine/Scene/GameObject.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace Fields = GamePlay::Entities::Character::Spell::FieldsSpell;
using GamePlay::Entities::Enemies::Enemy;

class FieldSpellScenario : public ::testing::Test, public TestSupport::SpellScenarioDriver {
protected:
    // Both fields at `level`: freeze field in slot 0, the dome in slot 1.
    void Begin(int level) {
        const std::string l = std::to_string(level);
        Engine::Random::Seed(11);
        ASSERT_TRUE(PlayWithSpells(R"([{"Type": 10, "IsUnlocked": true, "Level": )" + l +
                                       R"(}, {"Type": 7, "IsUnlocked": true, "Level": )" + l + "}]",
                                   "[10, 7, 0]"));
        ASSERT_EQ(Hero().CharacterModel()->Spells().size(), 2u);
        Mortal = Hero().Owner().Layer();
        Immortal = Engine::Physics::NameToLayer("ImmortalityCharacter");
        ASSERT_NE(Mortal, Immortal);
    }

    bool IsImmortal() { return Hero().Owner().Layer() == Immortal; }

    // A shipped enemy of the first kind, held still at `position`.
    Enemy& StillEnemy(const glm::vec3& position) {
        using GamePlay::Entities::Enemies::EnemyType;
        const auto* config = Content::EnemyContent::Shipped().Find(EnemyType::Just);
        Enemy* enemy = Battle().Resolve<GamePlay::ISpawner<Enemy>>().Spawn(GamePlay::Entities::Enemies::Spawn::EnemySpawnData(
            GamePlay::Entities::Enemies::EnemyTypeName(EnemyType::Just), position, config));
        EXPECT_NE(enemy, nullptr);
        // Stopped once it has woken up and set off.
        App.Tick(Frame);
        enemy->ChangeSpeed(0);
        // Once it has come to a stop, back to where it was put.
        RunFor(Enemy::CHANGE_SPEED_DURATION + 0.2f);
        enemy->GetTransform().SetPosition(position);
        App.Tick(Frame);
        return *enemy;
    }
    static bool IsFrozen(Enemy& enemy) { return dynamic_cast<GamePlay::Entities::Enemies::Move::BaseMove&>(*enemy.Move()).IsFrozen(); }

    // Walks along the corridor until the character is `distance` from `centre` (at most 5 s).
    bool WalkAway(const glm::vec3& centre, float distance) {
        Hold({1.0f, 0.0f});
        const bool away = RunUntil([&] { return glm::length(HeroAt() - centre) >= distance; }, 5);
        Hold({0.0f, 0.0f});
        return away;
    }

    int Mortal = -1;
    int Immortal = -1;
};

TEST_F(FieldSpellScenario, TheFreezeFieldFreezesAnEnemyAndThawsItFreezeTimeAfterItLeaves) {
    Begin(1);
    auto& spell = Spell<Fields::FreezeFieldSpell>(0);
    const glm::vec3 beside = HeroAt() + glm::vec3(0.0f, 0.0f, 1.6f);
    Enemy& enemy = StillEnemy(beside);
    App.Tick(Frame);
    ASSERT_FALSE(IsFrozen(enemy));

    Press(0);
    App.Tick(Frame);
    ASSERT_TRUE(spell.Indicator()->ActiveSelf()) << "the size ring shows while held";
    EXPECT_NEAR(spell.Indicator()->GetTransform().GetLocalScale().x, 1.5f * 3.5f, 1e-4f) << "radius x 3.5";
    Release(0);
    App.Tick(Frame);
    EXPECT_FALSE(spell.Indicator()->ActiveSelf());
    ASSERT_TRUE(spell.IsFieldRunning());
    // Grown for a second along its curve, then held: the enemy is covered.
    RunFor(1.2f);
    EXPECT_NEAR(spell.Field()->GetTransform().GetLocalScale().x, 1.5f, 0.05f) << "grown to its radius";
    EXPECT_TRUE(IsFrozen(enemy));

    // Out of the field during the hold: it thaws FreezeTime (2 s) later.
    enemy.GetTransform().SetPosition(beside + glm::vec3(0.0f, 0.0f, 30.0f));
    App.Tick(Frame);
    App.Tick(Frame);
    RunFor(1.8f);
    EXPECT_TRUE(IsFrozen(enemy)) << "still frozen before its thaw is due";
    RunFor(0.4f);
    EXPECT_FALSE(IsFrozen(enemy)) << "thawed 2 s after it left";
}

TEST_F(FieldSpellScenario, TheShrinkingFieldLetsAnEnemyAtItsEdgeGoAndItThawsFreezeTimeLater) {
    Begin(1);
    auto& spell = Spell<Fields::FreezeFieldSpell>(0);
    Enemy& enemy = StillEnemy(HeroAt() + glm::vec3(0.0f, 0.0f, 1.6f));
    Tap(0);
    RunFor(1.5f);
    ASSERT_TRUE(IsFrozen(enemy));
    // The field closes around the character (1 s to grow, 2 s held, 1 s to shrink).
    ASSERT_TRUE(RunUntil([&] { return !spell.IsFieldRunning(); }, 5));
    EXPECT_FALSE(spell.Field()->Owner().ActiveSelf());
    EXPECT_EQ(spell.Field()->EnemiesInside(), 0);
    EXPECT_TRUE(IsFrozen(enemy));
    RunFor(2.2f);
    EXPECT_FALSE(IsFrozen(enemy)) << "thawed FreezeTime after the field went";
}

TEST_F(FieldSpellScenario, SwitchingTheFieldOffWithAnEnemyInsideCountsAsItLeaving) {
    Begin(1);
    const glm::vec3 away = HeroAt() + glm::vec3(0.0f, 0.0f, 3.0f);
    Enemy& enemy = StillEnemy(away);
    Engine::GameObject& object = Engine::GameObject::Create("Field");
    object.GetTransform().SetPosition(away);
    auto& volume = object.AddComponent<Engine::SphereCollider>();
    volume.IsTrigger = true;
    volume.Radius = 1.0f;
    auto& field = object.AddComponent<Fields::FreezeFieldControl>();
    int frozen = 0;
    int thawed = 0;
    field.OnFreeze.Subscribe([&](Enemy& e) { frozen += &e == &enemy; });
    field.OnUnfreeze.Subscribe([&](Enemy& e) { thawed += &e == &enemy; });
    RunFor(0.1f);
    ASSERT_EQ(frozen, 1);
    ASSERT_EQ(field.EnemiesInside(), 1);
    object.SetActive(false);
    EXPECT_EQ(thawed, 1) << "hiding counts as leaving";
    RunFor(0.1f);
    EXPECT_EQ(thawed, 1) << "and only once";
    object.SetActive(true);
    RunFor(0.1f);
    EXPECT_EQ(frozen, 2) << "shown again over it, it comes in again";
    EXPECT_EQ(field.EnemiesInside(), 1);
}

TEST_F(FieldSpellScenario, TheDomeProtectsInsideAndEndsOneStepOutside) {
    Begin(1);
    auto& spell = Spell<Fields::InvulnerabilityFieldSpell>(1);
    const glm::vec3 centre = HeroAt();
    Tap(1);
    App.Tick(Frame);
    ASSERT_TRUE(IsImmortal()) << "inside the dome it stands in";
    const float radius = Content::SpellContent::FIELD_RADIUS * spell.FieldRadius();
    // Its own layer switch inside the dome raises no exit: it stays protected as it stands.
    for (int i = 0; i < 30; ++i) {
        App.Tick(Frame);
        ASSERT_TRUE(IsImmortal()) << i;
    }
    // Out of the dome's volume, the body's full width beyond its edge: one step more and it is mortal.
    ASSERT_TRUE(WalkAway(centre, radius + Content::CharacterContent::BODY_RADIUS + 0.05f));
    App.Tick(Frame);
    EXPECT_FALSE(IsImmortal());
}

TEST_F(FieldSpellScenario, ASlowWalkerLeavingTheDomeIsMortalOneStepAfterItsBodyLeavesIt) {
    Begin(1);
    auto& spell = Spell<Fields::InvulnerabilityFieldSpell>(1);
    const glm::vec3 centre = HeroAt();
    Tap(1);
    App.Tick(Frame);
    ASSERT_TRUE(IsImmortal());
    const float outside = Content::SpellContent::FIELD_RADIUS * spell.FieldRadius() + Content::CharacterContent::BODY_RADIUS;
    // Up to near the edge at full speed, then with the joystick barely tilted: a step far
    // shorter than any gap between the body and the core the dome test looks at.
    ASSERT_TRUE(WalkAway(centre, outside - 0.15f));
    ASSERT_TRUE(IsImmortal());
    Hold({0.1f, 0.0f});
    float last = 0.0f;
    ASSERT_TRUE(RunUntil(
        [&] {
            const float distance = glm::length(HeroAt() - centre);
            if (distance < outside - 0.02f && !IsImmortal()) ADD_FAILURE() << "mortal inside, " << distance << " from the centre";
            const bool out = distance > outside;
            if (!out) last = distance;
            return out;
        },
        40));
    EXPECT_LT(glm::length(HeroAt() - centre) - last, 0.01f) << "a slow step";
    App.Tick(Frame);
    EXPECT_FALSE(IsImmortal()) << "one step after its body left the dome";
    Hold({0.0f, 0.0f});
    RunFor(0.5f);
    EXPECT_FALSE(IsImmortal()) << "and it stays mortal";
}

TEST_F(FieldSpellScenario, TheDomeStaysWhereItWasDroppedForItsLifetime) {
    Begin(1);
    auto& spell = Spell<Fields::InvulnerabilityFieldSpell>(1);
    const glm::vec3 centre = HeroAt();
    Tap(1);
    const auto& fields = Battle().Resolve<GamePlay::ISpawner<Fields::BaseField>>().AllObject();
    ASSERT_EQ(fields.size(), 1u);
    Fields::BaseField& dome = *fields.back();
    auto* pooled = dome.Owner().GetComponent<Services::ObjectPool::PoolDestroyable>();
    ASSERT_NE(pooled, nullptr);
    EXPECT_NEAR(glm::length(dome.GetTransform().Position() - centre), 0.0f, 0.05f) << "at the character's feet";
    EXPECT_FLOAT_EQ(dome.GetTransform().GetLocalScale().x, spell.FieldRadius());
    // The character touching it at its feet does not send it back to its pool.
    RunFor(spell.FieldLifeTime() - 0.3f);
    EXPECT_TRUE(pooled->IsHandedOut());
    EXPECT_TRUE(IsImmortal());
    RunFor(0.5f);
    EXPECT_FALSE(pooled->IsHandedOut()) << "back in its pool after its lifetime";
    EXPECT_FALSE(IsImmortal()) << "and the protection with it";
}

TEST_F(FieldSpellScenario, AnOverlappingDomeKeepsTheProtection) {
    // Level 5: a dome lives 6 s and reloads in 4, so a second one overlaps the first.
    Begin(5);
    auto& spell = Spell<Fields::InvulnerabilityFieldSpell>(1);
    const float radius = Content::SpellContent::FIELD_RADIUS * spell.FieldRadius();
    const glm::vec3 first = HeroAt();
    Tap(1);
    ASSERT_TRUE(RunUntil([&] { return spell.IsReady(); }, 5));
    ASSERT_TRUE(WalkAway(first, radius * 0.6f));
    ASSERT_TRUE(IsImmortal());
    const glm::vec3 second = HeroAt();
    Tap(1);
    ASSERT_TRUE(WalkAway(first, radius + Content::CharacterContent::BODY_RADIUS + 0.1f));
    App.Tick(Frame);
    ASSERT_LT(glm::length(HeroAt() - second), radius) << "inside the second dome";
    EXPECT_TRUE(IsImmortal()) << "the overlapping dome keeps it";
    ASSERT_TRUE(WalkAway(second, radius + Content::CharacterContent::BODY_RADIUS + 0.1f));
    App.Tick(Frame);
    EXPECT_FALSE(IsImmortal()) << "out of both";
}

} // namespace

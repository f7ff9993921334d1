// Level 1 of the shipped campaign with the reduction gun equipped, as the configuration screen
// will save it: a fan released at an enemy standing close ahead, where all three of its
// projectiles pass through it, shrinks it once, for one span; a second fan later adds a span.
#include "support/CampaignDriver.h"

#include "GamePlay/Entities/Character/Modificator/ModificatorType.h"
#include "GamePlay/Entities/Character/Projectiles/BaseProjectile.h"
#include "GamePlay/Entities/Character/Spell/BaseSpell.h"
#include "GamePlay/Entities/Enemies/Enemy.h"
#include "GamePlay/Entities/IMoveable.h"
#include "GamePlay/ISpawner.h"
#include "GamePlay/Modificator/ModificatorControl.h"
#include "Services/Storage/StorageService.h"
#include "UI/Screens/Battle/BattleScreen.h"

#include "engine/Core/Time.h"
#include "engine/UI/UISystem.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using GamePlay::Entities::Character::Modificator::ModificatorType;
using GamePlay::Entities::Character::Projectiles::BaseProjectile;
using GamePlay::Entities::Enemies::Enemy;

constexpr int SPELL_FINGER = 1;

class ReductionFanScenario : public ::testing::Test, public TestSupport::CampaignDriver {
protected:
    void SetUp() override {
        Services::Storage::StorageService storage;
        storage.SaveText("Spells", R"([{"Type": 9, "IsUnlocked": true, "Level": 1}])");
        storage.SaveText("SelectedSpecialSpells", "[9, 0, 0]");
        ASSERT_TRUE(StartGame());
        ASSERT_TRUE(PlayLevel(1));
        Hud = dynamic_cast<UI::Screens::Battle::BattleScreen*>(Screen(ScreenTypes::Battle));
        ASSERT_NE(Hud, nullptr);
        // Face along the corridor, then stand.
        Hold({1.0f, 0.0f});
        RunFor(0.3f);
        Hold({0.0f, 0.0f});
        RunFor(0.3f);
    }

    void Tap() {
        const std::string path = std::string(Content::BattleUIContent::SPELLS) + "/Slot0/Button";
        Engine::GameObject* button = Engine::UITesting::FindByPath(Hud->Owner(), path);
        ASSERT_NE(button, nullptr) << path;
        Engine::UISystem::Current()->PointerDown(Engine::UITesting::ScreenCenter(*button), SPELL_FINGER);
        App.Tick(Frame);
        Engine::UISystem::Current()->PointerUp(Engine::UITesting::ScreenCenter(*button), SPELL_FINGER);
        App.Tick(Frame);
    }
    void RunFor(float seconds) { RunUntil([] { return false; }, seconds); }

    // A live enemy of the level moved `distance` straight ahead of the character and stood still.
    Enemy* Ahead(float distance) {
        const glm::vec3 forward = glm::normalize(Hero().GetTransform().Forward() * glm::vec3(1, 0, 1));
        for (Enemy* enemy : Battle().Resolve<GamePlay::ISpawner<Enemy>>().AllObject()) {
            if (!enemy->Owner().ActiveInHierarchy()) continue;
            glm::vec3 at = HeroAt() + forward * distance;
            at.y = enemy->GetTransform().Position().y;
            enemy->GetTransform().SetPosition(at);
            if (enemy->Move()) enemy->Move()->SetStartSpeed(0.0f);
            if (enemy->Move()) enemy->Move()->ChangeSpeed(0.0f, Frame);
            return enemy;
        }
        return nullptr;
    }
    // The shrink impacts the enemy holds now, the running one included.
    static std::size_t Shrinks(Enemy& enemy) {
        return enemy.ModificatorControl()->CycleModification(ModificatorType::GrowDown)->AllCycleValue().size();
    }
    // How many of the projectiles fired so far have passed `x` along the corridor.
    std::size_t PastX(float x) {
        std::size_t past = 0;
        for (BaseProjectile* projectile : Battle().Resolve<GamePlay::ISpawner<BaseProjectile>>().AllObject()) {
            past += projectile->GetTransform().Position().x > x || !projectile->Owner().ActiveInHierarchy();
        }
        return past;
    }

    UI::Screens::Battle::BattleScreen* Hud = nullptr;
};

TEST_F(ReductionFanScenario, AFanWhoseThreeProjectilesPassThroughOneEnemyShrinksItForOneSpan) {
    Enemy* enemy = Ahead(2.0f);
    ASSERT_NE(enemy, nullptr) << "level 1 has enemies to move";
    const float whole = enemy->Size().StartScale().x;
    Tap();
    RunFor(0.3f);
    ASSERT_EQ(PastX(enemy->GetTransform().Position().x), 3u) << "the whole fan went through";
    EXPECT_NEAR(enemy->GetTransform().LocalScale.x, whole * 0.5f, 0.05f * whole) << "shrunk";
    EXPECT_EQ(Shrinks(*enemy), 1u) << "one hit, not one a projectile";
    RunFor(4.5f);
    EXPECT_NEAR(enemy->GetTransform().LocalScale.x, whole * 0.5f, 0.05f * whole) << "still shrunk";
    RunFor(0.5f);
    EXPECT_NEAR(enemy->GetTransform().LocalScale.x, whole, 0.05f * whole) << "whole again after one span";
    EXPECT_EQ(Shrinks(*enemy), 0u);
}

TEST_F(ReductionFanScenario, ASecondFanWhileShrunkAddsASpan) {
    Enemy* enemy = Ahead(2.0f);
    ASSERT_NE(enemy, nullptr) << "level 1 has enemies to move";
    const float whole = enemy->Size().StartScale().x;
    const double first = Engine::Time::TimeSinceStart();
    auto since = [&] { return static_cast<float>(Engine::Time::TimeSinceStart() - first); };
    Tap();
    RunFor(0.3f);
    ASSERT_EQ(Shrinks(*enemy), 1u);
    // The gun reloads and the mana pays again while the enemy is still shrunk.
    auto& spell = *Hero().CharacterModel()->Spells().at(0).Get();
    ASSERT_TRUE(RunUntil([&] { return spell.IsReady() && Hero().CharacterModel()->Mana().IsEnoughMana(spell.ManaCost()); }, 4.0f));
    ASSERT_EQ(Ahead(2.0f), enemy);
    Tap();
    RunFor(0.3f);
    ASSERT_LT(since(), 4.5f);
    EXPECT_EQ(Shrinks(*enemy), 2u) << "the second fan is recorded";
    // Two whole spans from the first hit, as two equal hits in a row make.
    RunUntil([&] { return since() >= 5.5f; });
    EXPECT_NEAR(enemy->GetTransform().LocalScale.x, whole * 0.5f, 0.05f * whole) << "the second span runs";
    EXPECT_EQ(Shrinks(*enemy), 1u);
    RunUntil([&] { return since() >= 9.7f; });
    EXPECT_NEAR(enemy->GetTransform().LocalScale.x, whole * 0.5f, 0.05f * whole) << "to its end";
    RunUntil([&] { return since() >= 10.3f; });
    EXPECT_NEAR(enemy->GetTransform().LocalScale.x, whole, 0.05f * whole) << "whole after the second span";
    EXPECT_EQ(Shrinks(*enemy), 0u);
}

} // namespace

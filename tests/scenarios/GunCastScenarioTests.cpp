// Level 1 of the shipped campaign with both guns equipped, as the configuration screen will save
// them: the player faces along the corridor with the joystick and releases a gun's button with a
// second finger; the fan flies at enemies standing in line ahead.
#include "support/SpellScenarioDriver.h"

#include "GamePlay/Entities/Character/Projectiles/BaseProjectile.h"
#include "GamePlay/Entities/Enemies/Enemy.h"
#include "GamePlay/Entities/Enemies/Skill/Activity.h"
#include "GamePlay/Entities/IMoveable.h"
#include "GamePlay/ISpawner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using GamePlay::Entities::Character::Projectiles::BaseProjectile;
using GamePlay::Entities::Enemies::Enemy;
using GamePlay::Entities::Enemies::Skill::Activity;

// Level 1 of the shipped catalogue: the reduction costs 35 and fires three.
constexpr float REDUCTION_COST = 35;

class GunCastScenario : public ::testing::Test, public TestSupport::SpellScenarioDriver {
protected:
    void SetUp() override {
        ASSERT_TRUE(PlayWithSpells(R"([{"Type": 9, "IsUnlocked": true, "Level": 1},
                                       {"Type": 4, "IsUnlocked": true, "Level": 1}])",
                                   "[9, 4, 0]"));
        ASSERT_EQ(Hero().CharacterModel()->Spells().size(), 2u);
        // Face along the corridor.
        Hold({1.0f, 0.0f});
        RunUntil([] { return false; }, 0.3f);
        Hold({0.0f, 0.0f});
        RunUntil([] { return false; }, 0.3f);
    }

    const std::vector<BaseProjectile*>& Fired() { return Battle().Resolve<GamePlay::ISpawner<BaseProjectile>>().AllObject(); }

    // Live enemies of the level moved into line straight ahead of the character, `gap` apart, and
    // stood still there: a wandering enemy would walk into a side projectile of the fan or out
    // of the middle one's way, whatever the level's random headings were.
    std::vector<Enemy*> InLine(std::size_t count, float gap) {
        std::vector<Enemy*> line;
        const glm::vec3 forward = glm::normalize(Hero().GetTransform().Forward() * glm::vec3(1, 0, 1));
        for (Enemy* enemy : Battle().Resolve<GamePlay::ISpawner<Enemy>>().AllObject()) {
            if (line.size() == count) break;
            if (!enemy->Owner().ActiveInHierarchy()) continue;
            if (std::find(line.begin(), line.end(), enemy) != line.end()) continue;
            glm::vec3 at = HeroAt() + forward * (gap * static_cast<float>(line.size() + 1));
            at.y = enemy->GetTransform().Position().y;
            enemy->GetTransform().SetPosition(at);
            if (enemy->Move()) enemy->Move()->SetStartSpeed(0.0f);
            if (enemy->Move()) enemy->Move()->ChangeSpeed(0.0f, Frame);
            line.push_back(enemy);
        }
        return line;
    }
};

TEST_F(GunCastScenario, AReductionOfThreePaysOnceSoundsOnceAndShrinksTwoEnemiesInLineForFiveSeconds) {
    // Far enough apart that only the middle projectile meets each: two hits would queue a second span.
    std::vector<Enemy*> line = InLine(2, 6.0f);
    ASSERT_EQ(line.size(), 2u) << "level 1 has enemies to move";
    std::vector<glm::vec3> whole;
    for (Enemy* enemy : line) whole.push_back(enemy->Size().StartScale());
    const float mana = Hero().CharacterModel()->Mana().ManaValue();
    Tap(0);
    EXPECT_NEAR(mana - Hero().CharacterModel()->Mana().ManaValue(), REDUCTION_COST, 1.0f) << "one payment";
    EXPECT_TRUE(Heard("Fire"));
    EXPECT_EQ(HeardCount("Fire"), 1) << "one \"Fire\"";
    ASSERT_EQ(Fired().size(), 3u) << "three projectiles";
    RunUntil([] { return false; }, 0.3f);
    for (std::size_t i = 0; i < line.size(); ++i) {
        EXPECT_NEAR(line[i]->GetTransform().LocalScale.x, whole[i].x * 0.5f, 0.05f * whole[i].x) << "enemy " << i << " shrunk";
    }
    RunUntil([] { return false; }, 4.5f);
    EXPECT_NEAR(line[0]->GetTransform().LocalScale.x, whole[0].x * 0.5f, 0.05f * whole[0].x) << "still shrunk";
    RunUntil([] { return false; }, 0.5f);
    for (std::size_t i = 0; i < line.size(); ++i) {
        EXPECT_NEAR(line[i]->GetTransform().LocalScale.x, whole[i].x, 0.05f * whole[i].x) << "enemy " << i << " restored";
    }
}

TEST_F(GunCastScenario, TheDeactivationSwitchesAnObstacleOffForFiveSeconds) {
    std::vector<Enemy*> line = InLine(1, 3.0f);
    ASSERT_EQ(line.size(), 1u);
    Engine::GameObject& obstacle = line[0]->Owner();
    ASSERT_EQ(obstacle.Layer(), Activity::ACTIVE_LAYER_ID);
    Tap(1);
    EXPECT_TRUE(Heard("Fire"));
    RunUntil([] { return false; }, 0.3f);
    EXPECT_EQ(obstacle.Layer(), Activity::INACTIVE_LAYER_ID) << "switched off";
    RunUntil([] { return false; }, 4.5f);
    EXPECT_EQ(obstacle.Layer(), Activity::INACTIVE_LAYER_ID) << "for as long as the effect lasts";
    RunUntil([] { return false; }, 0.5f);
    EXPECT_EQ(obstacle.Layer(), Activity::ACTIVE_LAYER_ID) << "on again";
}

} // namespace

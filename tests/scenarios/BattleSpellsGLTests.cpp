// Level 1 of the shipped campaign with three special spells equipped through saved progress, as
// the configuration screen will save them, cast from the Battle screen's buttons as a player
// does: a frame drawn offscreen with the HUD over the scene, kept in the build folder for a look.
// Three slots hold three spells, so two battles show them all: a fan past frozen enemies in the
// freeze field with the acceleration on, and a fan of the other gun beside the dome with the
// invulnerability on.
#include "support/SpellScenarioDriver.h"

#include "GamePlay/Entities/Character/Projectiles/BaseProjectile.h"
#include "GamePlay/Entities/Enemies/Enemy.h"
#include "GamePlay/Entities/Enemies/Move/BaseMove.h"
#include "GamePlay/ISpawner.h"

#include "engine/Platform/Random.h"
#include "engine/UI/Image.h"
#include "support/OffscreenFrames.h"
#include "support/PixelChecks.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using GamePlay::Entities::Character::Projectiles::BaseProjectile;
using GamePlay::Entities::Enemies::Enemy;

using TestSupport::Brightness;

class BattleSpellsLook : public TestSupport::OffscreenFrames, public ::testing::Test, public TestSupport::SpellScenarioDriver {
protected:
    void SetUp() override {
        std::string why;
        if (!OpenFrames(why)) GTEST_SKIP() << "no OpenGL context here: " << why;
        // The HUD laid out for the picture's size, as the desktop host does for its window.
        ScreenSize = Size;
    }
    // The saved records "Spells" and "SelectedSpecialSpells" written before start-up, then the
    // main menu to level 1, and along the corridor into its first dangerous room.
    void Begin(const std::string& spells, const std::string& selected) {
        Engine::Random::Seed(7);
        ASSERT_TRUE(PlayWithSpells(spells, selected));
        ASSERT_EQ(Hero().CharacterModel()->Spells().size(), 3u);
        // Facing along the corridor.
        Hold({1, 0});
        ASSERT_TRUE(RunUntil([&] { return HeroAt().x > 23; }, 10)) << "stopped at x = " << HeroAt().x;
        Hold({0, 0});
        RunFor(0.3f);
    }
    // The level's live enemies, each stood still at its place beside the character.
    std::vector<Enemy*> StandStill(const std::vector<glm::vec3>& offsets) {
        std::vector<Enemy*> placed;
        for (Enemy* enemy : Battle().Resolve<GamePlay::ISpawner<Enemy>>().AllObject()) {
            if (placed.size() == offsets.size()) break;
            if (!enemy->Owner().ActiveInHierarchy() || !enemy->Move()) continue;
            enemy->Move()->SetStartSpeed(0.0f);
            enemy->ChangeSpeed(0.0f);
            placed.push_back(enemy);
        }
        RunFor(Enemy::CHANGE_SPEED_DURATION + 0.1f);
        const glm::vec3 hero = HeroAt();
        for (std::size_t i = 0; i < placed.size(); ++i) {
            placed[i]->GetTransform().SetPosition(hero + offsets[i] + glm::vec3(0, placed[i]->GetTransform().Position().y - hero.y, 0));
        }
        App.Tick(Frame);
        return placed;
    }
    static bool IsFrozen(Enemy& enemy) { return dynamic_cast<GamePlay::Entities::Enemies::Move::BaseMove&>(*enemy.Move()).IsFrozen(); }
    const std::vector<BaseProjectile*>& Fired() { return Battle().Resolve<GamePlay::ISpawner<BaseProjectile>>().AllObject(); }

    // The projectiles in flight whose glowing bolts `shot` shows brighter than the floor they
    // fly over was in `before`; each one that does not is a failure.
    int GlowingBolts(const Engine::Bitmap& before, const Engine::Bitmap& shot) {
        int glowing = 0;
        for (BaseProjectile* projectile : Fired()) {
            if (!projectile->Owner().ActiveInHierarchy()) continue;
            // The bolt flies above the projectile's place on the floor.
            Engine::GameObject* bolt = Engine::UITesting::FindByPath(projectile->Owner(), "Bolt");
            EXPECT_NE(bolt, nullptr);
            if (!bolt) continue;
            const glm::ivec2 pixel = PixelOf(bolt->GetTransform().Position());
            const bool inPicture = pixel.x >= 0 && pixel.x < Size.x && pixel.y >= 0 && pixel.y < Size.y;
            EXPECT_TRUE(inPicture) << pixel.x << ", " << pixel.y;
            if (!inPicture) continue;
            const int lift = Brightness(shot.Pixel(pixel.x, pixel.y)) - Brightness(before.Pixel(pixel.x, pixel.y));
            EXPECT_GT(lift, 120) << "a bolt glows over the floor at " << pixel.x << ", " << pixel.y;
            if (lift > 120) ++glowing;
        }
        return glowing;
    }
    Engine::Bitmap Draw() { return DrawFrame(App, Frame); }
    // The colour at a point of a button's icon, a share of its rectangle from its bottom left.
    glm::u8vec4 IconAt(const Engine::Bitmap& shot, int slot, glm::vec2 at) { return UiPixel(shot, Button(slot).Icon()->Owner(), at); }

    // A button that has just started to reload: its icon greyed, under the overlay that covers
    // it almost whole, so that a point on the icon's shape (`onShape`) reads darker than the
    // button's own back beside it (`offShape`); a plain grey or white icon would read brighter.
    void ExpectReloadOverlay(const Engine::Bitmap& shot, int slot, glm::vec2 onShape, glm::vec2 offShape) {
        const glm::u8vec4 icon = IconAt(shot, slot, onShape), back = IconAt(shot, slot, offShape);
        EXPECT_FALSE(Button(slot).IsInteractable());
        ASSERT_TRUE(Button(slot).BlockImage()->Owner().ActiveSelf()) << "the overlay is up";
        EXPECT_LT(std::abs(int(icon.x) - int(icon.y)), 30) << "grey, not tinted";
        EXPECT_LT(Brightness(icon), Brightness(back) - 20) << "the overlay darkens the greyed icon";
    }

};

constexpr int GUN = 0, FREEZE_FIELD = 1, ACCELERATION = 2;

TEST_F(BattleSpellsLook, AFanFliesPastFrozenEnemiesWhileTheGunReloadsAndTheAccelerationRuns) {
    // A reduction of five, a wide freeze field, and the acceleration; all paid from full mana.
    Begin(R"([{"Type": 9, "IsUnlocked": true, "Level": 5}, {"Type": 10, "IsUnlocked": true, "Level": 5},
              {"Type": 11, "IsUnlocked": true, "Level": 1}])",
          "[9, 10, 11]");
    if (HasFatalFailure()) return;
    std::vector<Enemy*> frozen = StandStill({{-0.6f, 0.0f, 1.7f}, {-0.6f, 0.0f, -1.7f}});
    ASSERT_EQ(frozen.size(), 2u) << "level 1 has its wanderers in the room";

    Tap(FREEZE_FIELD);
    RunFor(1.2f);
    Tap(ACCELERATION);
    // The floor ahead as it was, for the fan's glow over it.
    const Engine::Bitmap before = Draw();
    Tap(GUN);
    // A few steps out of the muzzle: clear of the character, well inside the picture.
    RunFor(0.04f);
    const Engine::Bitmap shot = Draw();
    shot.WritePng(TestSupport::ScreenshotFolder() / "battle_spells.png");

    for (Enemy* enemy : frozen) EXPECT_TRUE(IsFrozen(*enemy)) << enemy->Owner().Name << " stands frozen in the field";
    EXPECT_EQ(GlowingBolts(before, shot), 5) << "level 5 of the reduction fires five";
    const glm::u8vec4 on = IconAt(shot, ACCELERATION, {0.5f, 0.5f});
    EXPECT_GT(on.y, on.x + 60) << "the running acceleration's icon is green";
    // The small square in the middle, and the gap above it.
    ExpectReloadOverlay(shot, GUN, {0.5f, 0.5f}, {0.5f, 0.9f});
}

constexpr int DEACTIVATION = 0, DOME = 1, INVULNERABILITY = 2;

TEST_F(BattleSpellsLook, TheDomeStandsOverTheCharacterWhileTheInvulnerabilityRunsAndTheOtherGunFires) {
    // The deactivation of four, the dome, and the invulnerability.
    Begin(R"([{"Type": 4, "IsUnlocked": true, "Level": 5}, {"Type": 7, "IsUnlocked": true, "Level": 5},
              {"Type": 6, "IsUnlocked": true, "Level": 1}])",
          "[4, 7, 6]");
    if (HasFatalFailure()) return;
    const Engine::Bitmap before = Draw();
    Tap(DOME);
    RunFor(1.2f);
    Tap(INVULNERABILITY);
    Tap(DEACTIVATION);
    RunFor(0.04f);
    const Engine::Bitmap shot = Draw();
    shot.WritePng(TestSupport::ScreenshotFolder() / "battle_spells_dome.png");

    EXPECT_EQ(GlowingBolts(before, shot), 4) << "level 5 of the deactivation fires four";
    const glm::ivec2 floor = PixelOf(HeroAt() + glm::vec3(-1.0f, 0.0f, 0.0f));
    const glm::u8vec4 under = shot.Pixel(floor.x, floor.y), bare = before.Pixel(floor.x, floor.y);
    EXPECT_GT(int(under.y) - int(bare.y), 25) << "the dome's amber over the floor beside the character";
    const glm::u8vec4 on = IconAt(shot, INVULNERABILITY, {0.5f, 0.5f});
    EXPECT_GT(on.y, on.x + 60) << "the running invulnerability's icon is green";
    // The bottom of the switch's ring, and the hole inside it.
    ExpectReloadOverlay(shot, DEACTIVATION, {0.5f, 0.12f}, {0.5f, 0.35f});
}

} // namespace

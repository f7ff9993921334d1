// The two spell fields as a player sees them: the icy freeze field with frozen enemies in it and
// the dome, drawn offscreen through the scene's own camera and kept in the build folder for a look.
#include "BattleCorridor.h"

#include "Content/EnemyContent.h"
#include "GamePlay/Entities/Character/CharacterModel.h"
#include "GamePlay/Entities/Character/Spell/BaseSpell.h"
#include "GamePlay/Entities/Character/Spell/Config/CharacterSpellCollection.h"
#include "GamePlay/Entities/Character/Spell/Data/SpellsDataService.h"
#include "GamePlay/Entities/Enemies/Enemy.h"
#include "GamePlay/Entities/Enemies/Move/BaseMove.h"
#include "GamePlay/Entities/Enemies/Spawn/EnemySpawnData.h"
#include "GamePlay/ISpawner.h"

#include "engine/Render/Bitmap.h"
#include "support/OffscreenScene.h"
#include "support/Screenshots.h"

namespace {

using GamePlay::Entities::Enemies::Enemy;
using GamePlay::Entities::Enemies::EnemyType;
using Type = GamePlay::Entities::Character::Spell::Data::CharacterSpellType;

// The driver's App is shared with the offscreen scene: it is handed over before the battle opens
// and goes back through CloseScene at the end.
class FieldsLook : public TestSupport::OffscreenScene, public ::testing::Test, public TestSupport::BattleDriver {
protected:
    void SetUp() override {
        std::string why;
        // Skipping here returns from SetUp and keeps the test body from running, but GoogleTest
        // still calls TearDown, so CloseScene also follows a failed OpenScene.
        if (!OpenScene(App, why)) GTEST_SKIP() << "no OpenGL context here: " << why;
        OpenThroughMenu([](Engine::Container& project) {
            auto& spells = project.Resolve<GamePlay::Entities::Character::Spell::Data::SpellsDataService>();
            // The spells are put in their slots through the project container as the battle is
            // being opened. Slot 0 gets the freeze field and slot 1 the dome, the same indexes the
            // test casts by.
            spells.ChangeSpell(0, &spells.CharacterSpellCollection().GetSpellByType(Type::FreezingField, false));
            spells.ChangeSpell(1, &spells.CharacterSpellCollection().GetSpellByType(Type::InvulnerabilityField, false));
        });
        ASSERT_EQ(Hero->CharacterModel()->Spells().size(), 2u);
    }
    void TearDown() override { CloseScene(App); }

    // The first step runs the enemy before its speed is set to 0; five more follow, and the last
    // line undoes whatever it drifted meanwhile. Each call therefore moves the whole battle on by
    // six steps.
    Enemy& StillEnemy(const glm::vec3& position) {
        Enemy* enemy = Battle().Resolve<GamePlay::ISpawner<Enemy>>().Spawn(GamePlay::Entities::Enemies::Spawn::EnemySpawnData(
            GamePlay::Entities::Enemies::EnemyTypeName(EnemyType::Just), position,
            Content::EnemyContent::Shipped().Find(EnemyType::Just)));
        EXPECT_NE(enemy, nullptr);
        Step();
        enemy->ChangeSpeed(0);
        Step(5);
        enemy->GetTransform().SetPosition(position);
        return *enemy;
    }
    // Moves the game on by one step as well, since that step runs between BeginFrame and EndFrame;
    // the picture is read before the frame is closed.
    Engine::Bitmap Draw() {
        Renderer->BeginFrame(Size, {0, 0, 0, 1});
        Step();
        Engine::Bitmap shot = Renderer->Screenshot();
        Renderer->EndFrame();
        return shot;
    }
    // Blue less red, from -255 to 255: a pixel with red 100 and blue 160 gives 60. The row is
    // flipped, so y = 0 reads the bitmap's last row.
    static int Icy(const Engine::Bitmap& shot, glm::ivec2 at) {
        const glm::u8vec4 colour = shot.Pixel(at.x, shot.Height() - 1 - at.y);
        return int(colour.z) - int(colour.x);
    }
};

TEST_F(FieldsLook, FrozenEnemiesStandInTheIcyFieldBesideTheDome) {
    Step(20);
    const glm::vec3 hero = Position();
    Enemy& left = StillEnemy(hero + glm::vec3(-1.4f, 0.0f, 1.0f));
    Enemy& right = StillEnemy(hero + glm::vec3(1.4f, 0.0f, 1.0f));
    // Two units from the character on the side away from the enemies, which stand at +1 in z, and
    // just above the floor.
    const glm::vec3 edge = hero + glm::vec3(0.0f, 0.05f, -2.0f);
    Engine::Bitmap before = Draw();
    // Worked out once and used for both pictures, so the camera must see this spot at the same
    // pixel in each; the character is not steered in between.
    const glm::ivec2 edgePixel = PixelOf(edge);

    auto& spells = Hero->CharacterModel()->Spells();
    spells.at(1)->SpellPointerUp();
    spells.at(0)->SpellPointerUp();
    // Long enough for the freeze field to finish its one second of growth, and short enough to
    // catch it before it shrinks.
    Step(static_cast<int>(1.5f / Engine::Time::FIXED_DELTA_TIME));
    Engine::Bitmap shot = Draw();
    shot.WritePng(TestSupport::ScreenshotFolder() / "battle_spell_fields.png");

    for (Enemy* enemy : {&left, &right}) {
        EXPECT_TRUE(dynamic_cast<GamePlay::Entities::Enemies::Move::BaseMove&>(*enemy->Move()).IsFrozen());
    }
    // Measured against the same pixel before the cast, so the floor's own tint cancels out: a
    // floor at 5 has to rise above 15.
    EXPECT_GT(Icy(shot, edgePixel), Icy(before, edgePixel) + 10) << "the ground at the field's edge turns icy";
}

} // namespace

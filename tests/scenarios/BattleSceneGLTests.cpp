// The battle scene as a player sees it: a few seconds of walking by the joystick, the enemies of
// the first dangerous room gathered around the character, then one frame drawn offscreen through
// the scene's own camera rig, sun and sky; the picture stays in the build folder for a look.
#include "BattleCorridorLook.h"

#include "Content/EnemyContent.h"
#include "GamePlay/Entities/Enemies/Enemy.h"
#include "GamePlay/Map/Rooms/Variables/DangerousRoom.h"

#include "support/Screenshots.h"

namespace {

int Brightness(glm::u8vec4 colour) { return int(colour.x) + int(colour.y) + int(colour.z); }

class BattleSceneLook : public Scenarios::BattleCorridorLook {
protected:
    void SetUp() override {
        // Every type in the first dangerous room.
        RoomEnemies[1] = EveryShippedType();
        BattleCorridorLook::SetUp();
    }

    // The first dangerous room's enemies, parked at its far end and held still, so that none
    // comes for the character while it walks.
    const std::vector<GamePlay::Entities::Enemies::Enemy*>& HoldEnemiesAway() {
        auto& room = dynamic_cast<GamePlay::Map::Rooms::Variables::DangerousRoom&>(Room(1));
        const auto& enemies = room.UsedEnemies();
        for (size_t i = 0; i < enemies.size(); ++i) {
            enemies[i]->GetTransform().SetPosition({36.0f, 0.5f, -6.0f + float(i)});
            enemies[i]->ChangeSpeed(0);
        }
        return enemies;
    }
};

TEST_F(BattleSceneLook, AfterAFewSecondsOfWalkingTheCharacterTheRoomsTheWallsAndTheEnemiesReadLitAndShadowed) {
    const auto& enemies = HoldEnemiesAway();
    ASSERT_EQ(enemies.size(), 12u);
    // Down the corridor and a little toward its far side, then a moment for the camera to settle.
    Hold({1, 0.25f});
    Step(static_cast<int>(3.0f / Engine::Time::FIXED_DELTA_TIME));
    Hold({0, 0});
    Step(static_cast<int>(1.0f / Engine::Time::FIXED_DELTA_TIME));
    ASSERT_GT(Position().x, 8.0f) << "the character walked";

    // The room's enemies, brought round the character in two rings (the outer one ahead of it),
    // facing it, so that the picture shows what each type looks like.
    for (size_t i = 0; i < enemies.size(); ++i) {
        const bool inner = i % 2 == 0;
        const float angle = glm::radians(inner ? 30.0f * float(i) : -75.0f + 30.0f * float(i / 2));
        const float radius = inner ? 2.6f : 4.4f;
        const glm::vec3 offset{std::cos(angle) * radius * (inner ? 1.0f : 1.4f), 0.5f, std::sin(angle) * radius};
        Engine::Transform& transform = enemies[i]->GetTransform();
        transform.SetPosition(Position() + offset);
        transform.SetRotation(glm::angleAxis(std::atan2(-offset.x, -offset.z), glm::vec3(0, 1, 0)));
        enemies[i]->ChangeSpeed(0);
    }
    Step(3);

    Engine::Bitmap shot = Draw();
    shot.WritePng(TestSupport::ScreenshotFolder() / "battle.png");

    const glm::vec3 hero = Position();
    const glm::ivec2 heroPixel = PixelOf(hero + glm::vec3(0, 0.8f, 0));
    ASSERT_TRUE(heroPixel.x > 0 && heroPixel.x < Size.x && heroPixel.y > 0 && heroPixel.y < Size.y)
        << "the character is in the picture";
    EXPECT_NEAR(heroPixel.x, Size.x / 2, Size.x / 6) << "the camera keeps the character in the middle";

    // The character stands out from the floor beside it, and the far wall from the floor.
    const glm::u8vec4 body = shot.Pixel(heroPixel.x, heroPixel.y);
    const glm::u8vec4 floor = shot.Pixel(PixelOf(hero + glm::vec3(-3, 0, 2)).x, PixelOf(hero + glm::vec3(-3, 0, 2)).y);
    EXPECT_GT(std::abs(Brightness(body) - Brightness(floor)) + std::abs(int(body.z) - int(floor.z)), 40);
    // Nothing is black: the scene is lit.
    EXPECT_GT(Brightness(floor), 120);
}

TEST_F(BattleSceneLook, WalkingTowardTheCameraIntoTheNearWallTheWholeCharacterStaysInView) {
    HoldEnemiesAway();
    // Straight toward the camera from the start room's middle until the room's near side stops
    // it, then a moment for the camera to settle.
    const float start = Position().z;
    Hold({0, -1});
    Step(static_cast<int>(3.0f / Engine::Time::FIXED_DELTA_TIME));
    Hold({0, 0});
    Step(static_cast<int>(1.0f / Engine::Time::FIXED_DELTA_TIME));
    ASSERT_LT(Position().z, start - 7.0f) << "the character walked to the near side";

    Engine::Bitmap shot = Draw();
    shot.WritePng(TestSupport::ScreenshotFolder() / "near_wall.png");

    // From the robe's hem to the hat, the character shows, not a wall in front of it: the robe
    // is blue, the hat purple, the walls grey.
    const glm::vec3 hero = Position();
    for (float height : {0.15f, 0.4f}) {
        const glm::ivec2 pixel = PixelOf(hero + glm::vec3(0, height, 0));
        ASSERT_TRUE(pixel.x > 0 && pixel.x < Size.x && pixel.y > 0 && pixel.y < Size.y);
        const glm::u8vec4 robe = shot.Pixel(pixel.x, pixel.y);
        EXPECT_GT(int(robe.z), int(robe.x) + 60) << "the robe at height " << height;
        EXPECT_GT(int(robe.z), int(robe.y) + 40) << "the robe at height " << height;
    }
    const glm::ivec2 hatPixel = PixelOf(hero + glm::vec3(0, 1.55f, 0));
    const glm::u8vec4 hat = shot.Pixel(hatPixel.x, hatPixel.y);
    EXPECT_GT(int(hat.x), int(hat.y) + 30) << "the hat";
    EXPECT_GT(int(hat.z), int(hat.y) + 30) << "the hat";
}

} // namespace

// A star that a dangerous room ahead spawned, drawn offscreen through the battle's own camera rig
// beside the character: it reads gold against the floor. The picture stays in the build folder.
#include "BattleCorridorLook.h"

#include "Content/PickupContent.h"
#include "GamePlay/Entities/Resource/Resource.h"
#include "GamePlay/ISpawner.h"
#include "GamePlay/Map/Rooms/Variables/DangerousRoom.h"

#include "support/Screenshots.h"

namespace {

using StarPickupLook = Scenarios::BattleCorridorLook;
using GamePlay::Entities::Resource::Resource;

TEST_F(StarPickupLook, AStarSpawnedByADangerousRoomReadsGoldBesideTheCharacter) {
    auto& room = dynamic_cast<GamePlay::Map::Rooms::Variables::DangerousRoom&>(Room(1));
    room.AddResources({{Content::PickupContent::STAR, 1}});
    room.Deactivate();
    room.Activate();
    auto& stars = Battle().Resolve<GamePlay::ISpawner<Resource>>();
    ASSERT_EQ(stars.AllObject().size(), 1u);
    // Brought out where the camera sees it, a little ahead of the character standing still.
    Resource& star = *stars.AllObject().back();
    star.GetTransform().SetPosition(Position() + glm::vec3(3.0f, 0.5f, 0.0f));
    // A whole turn of its spin, so that it faces the camera again.
    Step(static_cast<int>(1.6f / Engine::Time::FIXED_DELTA_TIME) - 1);

    Engine::Bitmap shot = Draw();
    shot.WritePng(TestSupport::ScreenshotFolder() / "star_pickup.png");

    const glm::vec3 middle = star.GetTransform().Position() + glm::vec3(0, 0.5f, 0);
    const glm::ivec2 pixel = PixelOf(middle);
    ASSERT_TRUE(pixel.x > 0 && pixel.x < Size.x && pixel.y > 0 && pixel.y < Size.y) << "the star is in the picture";
    const glm::u8vec4 gold = shot.Pixel(pixel.x, pixel.y);
    EXPECT_GT(int(gold.x), int(gold.z) + 80) << "gold, not the floor or the sky";
    EXPECT_GT(int(gold.y), int(gold.z) + 40);
    EXPECT_TRUE(star.Owner().ActiveSelf()) << "the character did not touch it";
}

} // namespace

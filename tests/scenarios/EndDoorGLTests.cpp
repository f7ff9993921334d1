// The end door as the player walks up to it, drawn offscreen through the battle scene's own
// camera rig: open once the character is inside the end room, and shut again. Both pictures stay
// in the build folder for a look.
#include "BattleCorridorLook.h"

#include "Content/RoomContent.h"
#include "GamePlay/Map/Rooms/Components/Door.h"
#include "GamePlay/Map/Rooms/Variables/EndRoom.h"

#include "support/Screenshots.h"

namespace {

using GamePlay::Map::Rooms::Variables::EndRoom;

// The gate's brown wood, lit or in shade: far more red than green, unlike the floors' yellow.
bool LooksLikeWood(glm::u8vec4 colour) {
    return colour.x > 20 && float(colour.x) > 1.4f * float(colour.y) && colour.y > colour.z;
}

class EndDoorLook : public Scenarios::BattleCorridorLook {
protected:
    bool InPicture(glm::ivec2 pixel) const { return pixel.x > 0 && pixel.x < Size.x && pixel.y > 0 && pixel.y < Size.y; }

    void Settle(float seconds) { Step(static_cast<int>(seconds / Engine::Time::FIXED_DELTA_TIME)); }
};

TEST_F(EndDoorLook, TheEndDoorStandsOpenWhileTheCharacterIsInsideItsRoomAndIsAClosedGateOnceShut) {
    auto& end = dynamic_cast<EndRoom&>(Room(static_cast<int>(CORRIDOR.size()) - 1));
    GamePlay::Map::Rooms::Components::Door* door = end.Door();
    ASSERT_NE(door, nullptr);
    const glm::vec3 doorway = door->GetTransform().Position();
    // Halfway up the gate, in the corridor's middle.
    const glm::vec3 gate{doorway.x, 1.2f, 0.0f};

    ASSERT_TRUE(WalkTo(doorway.x - 4)) << "stopped at x = " << Position().x;
    ASSERT_TRUE(door->IsOpen()) << "the character is inside the end room";
    Settle(1.5f);
    Engine::Bitmap open = Draw();
    open.WritePng(TestSupport::ScreenshotFolder() / "end_door_open.png");
    const glm::ivec2 openPixel = PixelOf(gate);
    ASSERT_TRUE(InPicture(openPixel)) << "the door is in the picture";
    const glm::u8vec4 openLook = open.Pixel(openPixel.x, openPixel.y);
    EXPECT_FALSE(LooksLikeWood(openLook)) << "the way through the open door: " << int(openLook.x) << ", "
                                          << int(openLook.y) << ", " << int(openLook.z);

    // Shut as leaving the room shuts it; from outside the room the camera would not see it.
    door->CloseDoor();
    Settle(1.5f);
    Engine::Bitmap closed = Draw();
    closed.WritePng(TestSupport::ScreenshotFolder() / "end_door_closed.png");
    const glm::ivec2 closedPixel = PixelOf(gate);
    ASSERT_TRUE(InPicture(closedPixel));
    const glm::u8vec4 closedLook = closed.Pixel(closedPixel.x, closedPixel.y);
    EXPECT_TRUE(LooksLikeWood(closedLook)) << "the closed gate: " << int(closedLook.x) << ", " << int(closedLook.y)
                                           << ", " << int(closedLook.z);
}

} // namespace

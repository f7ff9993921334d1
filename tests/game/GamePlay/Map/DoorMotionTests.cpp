// What a player sees of the doors: the start and end doors' gate and the safe rooms' force field
// move with their state, read from the parts' transforms after the clips have run.
#include "MapWorld.h"

#include "GamePlay/Map/Rooms/Components/Door.h"
#include "GamePlay/Map/Rooms/Components/SafeDoor.h"
#include "GamePlay/Map/Rooms/Variables/EndRoom.h"
#include "GamePlay/Map/Rooms/Variables/SafeRoom.h"
#include "GamePlay/Map/Rooms/Variables/StartRoom.h"

#include "engine/Core/Log.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Scene/GameObject.h"

#include <string>

using namespace MapTesting;
using Content::RoomContent;
using GamePlay::Map::Rooms::Components::Door;
using GamePlay::Map::Rooms::Variables::EndRoom;
using GamePlay::Map::Rooms::Variables::SafeRoom;
using GamePlay::Map::Rooms::Variables::StartRoom;

namespace {

constexpr float WALL_TOP = RoomContent::WALL_HEIGHT;

// The world height of the top of a part's box.
float TopOf(const Engine::Transform& part) { return part.Position().y + part.LossyScale().y / 2; }

// Runs once per room type that owns a gate. The log is captured from before the spawn, so a
// warning during the build also fails the closing check of each test.
class DoorMotion : public MapWorld, public testing::WithParamInterface<RoomType> {
protected:
    // Drops the fraction of a step and adds one, so at least one step runs even for 0 seconds.
    // With a step of 0.02 s, half a second would give 25 + 1 = 26 steps.
    void Run(float seconds) { Step(static_cast<int>(seconds / Engine::Time::FIXED_DELTA_TIME) + 1); }

    Engine::ScopedLogCapture Log;
};

TEST_P(DoorMotion, TheGateStandsClosedFromTheStartSinksIntoTheFloorToOpenAndRisesToClose) {
    BaseRoom& room = Spawn(GetParam(), {40, 0, 0});
    // The two room classes are reached through separate casts. A cast to a reference throws when
    // the spawned room is of another class, so a wrong room ends the test here.
    Door* door = GetParam() == RoomType::Start ? dynamic_cast<StartRoom&>(room).Door() : dynamic_cast<EndRoom&>(room).Door();
    ASSERT_NE(door, nullptr);
    Engine::Transform* gate = door->GetTransform().Find(RoomContent::DOOR_GATE);
    ASSERT_NE(gate, nullptr);
    // The next line takes the front child, which an empty gate would not have.
    ASSERT_FALSE(gate->Children().empty());
    const Engine::Transform& plank = *gate->Children().front();
    ASSERT_NE(plank.Owner().GetComponent<Engine::MeshRenderer>(), nullptr) << "a part that is seen";

    Step();
    // This height is the yardstick for the rest of the test: the gate must be clear of it while
    // moving and match it again once closed.
    const float closedTop = TopOf(plank);
    EXPECT_GT(closedTop, WALL_TOP * 0.8f) << "it stands across the corridor";
    Run(0.5f);
    EXPECT_FALSE(door->IsOpen());
    EXPECT_FLOAT_EQ(TopOf(plank), closedTop) << "it comes up closed, without playing its close";

    door->OpenDoor();
    EXPECT_TRUE(door->IsOpen());
    // The clip is caught in mid-course: at 0.4 s the top must have left the closed height by 0.3
    // and still be 0.3 above the floor, so a gate that jumps fails. By 1.0 s it must be below 0.
    Run(0.4f);
    EXPECT_LT(TopOf(plank), closedTop - 0.3f) << "on its way down";
    EXPECT_GT(TopOf(plank), 0.3f);
    Run(0.6f);
    EXPECT_LT(TopOf(plank), 0.0f) << "open: the gate is under the floor";
    const float openTop = TopOf(plank);
    Run(0.5f);
    EXPECT_FLOAT_EQ(TopOf(plank), openTop) << "and stays there";

    door->CloseDoor();
    EXPECT_FALSE(door->IsOpen());
    // The same two moments as for opening, with the limits mirrored: 0.3 away from either end at
    // 0.4 s, and exactly the first height at 1.0 s.
    Run(0.4f);
    EXPECT_GT(TopOf(plank), openTop + 0.3f) << "on its way up";
    EXPECT_LT(TopOf(plank), closedTop - 0.3f);
    Run(0.6f);
    EXPECT_FLOAT_EQ(TopOf(plank), closedTop);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(Log->Entries.empty()) << Log->Entries.front().Message;
}

INSTANTIATE_TEST_SUITE_P(Doors, DoorMotion, testing::Values(RoomType::Start, RoomType::End),
                         [](const auto& info) { return GamePlay::Map::Rooms::RoomTypeName(info.param); });

// Borrows Run and the log capture. Its test is a plain TEST_F that names its room itself, so
// GetParam must not be called in it.
class FieldMotion : public DoorMotion {};

TEST_F(FieldMotion, TheOpenFieldIsALowSillThatRisesToTheWallsHeightWhenLockedAndSinksBackWhenUnlocked) {
    auto& room = Spawn<SafeRoom>(RoomType::Safe, {40, 0, 0});
    ASSERT_NE(room.BounderDoor(), nullptr);
    // Find is given the whole way down, the names joined by slashes, since the sheet lies two
    // levels below the field.
    const std::string path = std::string(RoomContent::SAFE_FIELD) + "/" + RoomContent::FIELD_RISE + "/" +
                             RoomContent::FIELD_SHEET;
    Engine::Transform* sheet = room.BounderDoor()->GetTransform().Find(path);
    ASSERT_NE(sheet, nullptr) << path;
    // Reads the material anew at each call, so that it sees the colour after every change of
    // state.
    auto colour = [&] { return sheet->Owner().GetComponent<Engine::MeshRenderer>()->GetMaterial().Colour; };

    // If both colours were equal, the colour checks below would pass in either state.
    ASSERT_NE(BaseFieldColour("Open"), BaseFieldColour("Locked")) << "the two states read apart";
    Step();
    const float sill = TopOf(*sheet);
    EXPECT_GT(sill, 0.1f) << "the open field still shows where it is";
    EXPECT_LT(sill, 0.8f) << "and that it lets the character through";
    Run(0.5f);
    EXPECT_FLOAT_EQ(TopOf(*sheet), sill) << "it comes up open, without playing its way down";
    EXPECT_EQ(colour(), BaseFieldColour("Open"));

    room.ActivateBounder();
    // No step runs between the call and this check: the colour must change at once, while the
    // height follows over time.
    EXPECT_EQ(colour(), BaseFieldColour("Locked"));
    // Rising is sampled at 0.15 s and must be done by 0.65 s. In between, the top has to be off
    // the sill by 0.3 and still below nine tenths of the wall.
    Run(0.15f);
    EXPECT_GT(TopOf(*sheet), sill + 0.3f) << "rising";
    EXPECT_LT(TopOf(*sheet), WALL_TOP * 0.9f);
    Run(0.5f);
    EXPECT_NEAR(TopOf(*sheet), WALL_TOP, 0.01f) << "locked: as high as the walls";

    room.DeactivateBounder();
    EXPECT_EQ(colour(), BaseFieldColour("Open"));
    // Sinking is sampled a little later, at 0.2 s, and must be back at exactly the first sill
    // height by 0.7 s.
    Run(0.2f);
    EXPECT_LT(TopOf(*sheet), WALL_TOP - 0.3f) << "sinking";
    EXPECT_GT(TopOf(*sheet), sill + 0.3f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(TopOf(*sheet), sill);
    EXPECT_TRUE(Log->Entries.empty()) << Log->Entries.front().Message;
}

} // namespace

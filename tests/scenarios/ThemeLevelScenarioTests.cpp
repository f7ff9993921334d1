// Campaign level 1 played through the real game under each of the eight themes, the selection
// stored by an earlier session: the theme's walls hold the mortal character in, its end door
// opens, the safe room's force field locks behind it and the level is won; on the way, rooms
// within 60 units of the room just entered wear their decorations and farther ones do not; the
// sky is the one the theme's file describes.
#include "Content/BattleStageContent.h"
#include "Content/ContentFiles.h"
#include "Content/RoomContent.h"
#include "GamePlay/Map/Rooms/Components/Door.h"
#include "GamePlay/Map/Rooms/Components/SafeDoor.h"
#include "GamePlay/Map/Rooms/Variables/EndRoom.h"
#include "GamePlay/Map/Rooms/Variables/SafeRoom.h"
#include "Services/Storage/StorageService.h"

#include "engine/Json/EnumNames.h"
#include "engine/Platform/Random.h"
#include "engine/Render/Sky.h"

#include "tests/support/CampaignDriver.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

namespace {

using GamePlay::Map::Rooms::Base::BaseRoom;

struct ThemeCase {
    const char* Theme;   // its file under content/themes
    const char* Stored;  // "SelectedEnvironment" before the start-up: the theme's number
};

class ThemeLevelScenario : public TestSupport::CampaignDriver, public ::testing::TestWithParam<ThemeCase> {
protected:
    // Holds the joystick for `seconds`, then lets go.
    void HoldFor(glm::vec2 axis, float seconds) {
        Hold(axis);
        RunUntil([] { return false; }, seconds);
        Hold({0, 0});
    }

    // Every decoration anchor of the room, as its template names them.
    static std::vector<Engine::Transform*> Anchors(BaseRoom& room) {
        std::vector<Engine::Transform*> anchors;
        for (const char* name : {"SideEnvironmentPoint1", "SideEnvironmentPoint2", "EdgeEnvironmentPoint"}) {
            if (Engine::Transform* anchor = room.GetTransform().Find(name)) anchors.push_back(anchor);
        }
        return anchors;
    }

    // Each live room's decorations, checked against their distance from the entered room.
    void CheckDecorations(float enteredX) {
        for (const auto& [index, room] : Corridor().RoomHandler()) {
            const float x = room->GetTransform().Position().x;
            const bool near = std::abs(x - enteredX) <= 60.0f;
            for (Engine::Transform* anchor : Anchors(*room)) {
                EXPECT_GT(anchor->ChildCount(), 0) << "room " << index << " " << anchor->Owner().Name << " is dressed";
                EXPECT_EQ(anchor->Owner().ActiveSelf(), near)
                    << "room " << index << " at x = " << x << ", " << anchor->Owner().Name << ", entered x = " << enteredX;
            }
            (near ? NearSeen : FarSeen) += 1;
        }
    }
    int NearSeen = 0;
    int FarSeen = 0;

    Services::Storage::StorageService Storage;
};

TEST_P(ThemeLevelScenario, LevelOneIsWonInTheThemeBehindItsWallsAndDoorsWithDecorationsNearbyAndItsSky) {
    const ThemeCase& c = GetParam();
    Storage.SaveText("SelectedEnvironment", c.Stored);
    // The enemies' spawn points and the props' draws come from the game's one random source.
    Engine::Random::Seed(11);
    ASSERT_TRUE(StartGame());
    ASSERT_TRUE(PlayLevel(1));
    ASSERT_FALSE(Immortal()) << "the character can be hit and lose the level";
    ASSERT_NE(Corridor().Dressing().Config, nullptr);
    EXPECT_EQ(Engine::EnumToName(Corridor().Dressing().Config->Type).value_or(""), c.Theme) << "the stored number's theme";
    const int lives = Lives().HealthCount();

    // The sky is the one of the theme's own file.
    const Engine::Json file = Content::ContentFiles::ReadJson(Content::ContentFiles::Path(std::string("themes/") + c.Theme + ".json"));
    const Engine::Json& skyData = file.at("Sky");
    Engine::GameObject* skyObject = Engine::GameObject::Find(Content::BattleStageContent::SKY);
    ASSERT_NE(skyObject, nullptr);
    const auto* sky = skyObject->GetComponent<Engine::Sky>();
    ASSERT_NE(sky, nullptr);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(sky->Top[i], skyData.at("Top").at(i).get<float>());
        EXPECT_FLOAT_EQ(sky->Horizon[i], skyData.at("Horizon").at(i).get<float>());
        EXPECT_FLOAT_EQ(sky->Bottom[i], skyData.at("Bottom").at(i).get<float>());
    }
    EXPECT_FLOAT_EQ(sky->Sharpness, skyData.at("Sharpness").get<float>());

    // Walked into the start room's walls, across the corridor both ways and back against the
    // start, the character stays on the floor: the theme's walls stop it.
    const float halfWidth = Content::RoomContent::ROOM_WIDTH / 2;
    const float halfLength = Content::RoomContent::START_LENGTH / 2;
    for (glm::vec2 way : {glm::vec2(0, 1), glm::vec2(0, -1), glm::vec2(-1, 0)}) {
        HoldFor(way, 3);
        const glm::vec3 at = HeroAt();
        EXPECT_LT(std::abs(at.z), halfWidth) << "through a side wall, holding " << way.y;
        EXPECT_GT(at.x, -halfLength) << "through the back wall";
        if (way.y == 0) continue;
        EXPECT_GT(std::abs(at.z), halfWidth - 2) << "walked up to the wall";
        // Back the way it came, to the corridor's middle.
        Hold(-way);
        EXPECT_TRUE(RunUntil([&] { return std::abs(HeroAt().z) <= 0.5f; }, 5)) << "back to the corridor's middle";
        Hold({0, 0});
    }
    EXPECT_LT(HeroAt().x, -halfLength + 2) << "walked up to the back wall";

    // Along the corridor to the end door: each room entered switches the decorations around it.
    GamePlay::Map::Rooms::Variables::SafeRoom* safeRoom = nullptr;
    GamePlay::Map::Rooms::Variables::EndRoom* endRoom = nullptr;
    bool doorOpened = false;
    bool bounderLocked = false;
    std::set<int> entered;
    Hold({1, 0});
    for (int frame = 0; frame < 60 * 60 && !Result(); ++frame) {
        App.Tick(Frame);
        for (const auto& [index, room] : Corridor().RoomHandler()) {
            if (!safeRoom) safeRoom = dynamic_cast<GamePlay::Map::Rooms::Variables::SafeRoom*>(room);
            if (!endRoom) endRoom = dynamic_cast<GamePlay::Map::Rooms::Variables::EndRoom*>(room);
            const float x = room->GetTransform().Position().x;
            if (entered.contains(index) || std::abs(HeroAt().x - x) > room->GetLengthX(0) / 2 - 1) continue;
            entered.insert(index);
            SCOPED_TRACE(std::string(c.Theme) + ", entered room " + std::to_string(index));
            CheckDecorations(x);
        }
        doorOpened = doorOpened || (endRoom && endRoom->Door()->IsOpen());
        bounderLocked = bounderLocked || (safeRoom && safeRoom->BounderDoor()->IsLocked());
    }
    Hold({0, 0});
    EXPECT_EQ(ResultHeader(), "Victory") << "stopped at x = " << HeroAt().x << " with " << Lives().HealthCount() << " of "
                                         << lives << " lives";
    EXPECT_EQ(entered, (std::set<int>{0, 1, 2, 3, 4})) << "every room of the level was entered";
    EXPECT_GT(NearSeen, 0);
    EXPECT_GT(FarSeen, 0) << "a room beyond 60 units was live while one was entered";
    ASSERT_NE(endRoom, nullptr);
    EXPECT_TRUE(doorOpened) << "the end door opened";
    ASSERT_NE(safeRoom, nullptr);
    EXPECT_TRUE(bounderLocked) << "the safe room's force field locked behind the character";
    EXPECT_FALSE(Log->Contains(Engine::LogLevel::Error, "Theme"));
    EXPECT_FALSE(Log->Contains(Engine::LogLevel::Error, "environment"));
}

INSTANTIATE_TEST_SUITE_P(Themes, ThemeLevelScenario,
                         ::testing::Values(ThemeCase{"Forest", "1"}, ThemeCase{"Cave", "2"}, ThemeCase{"Village", "3"},
                                           ThemeCase{"Kingdom", "4"}, ThemeCase{"Desert", "5"}, ThemeCase{"Winter", "6"},
                                           ThemeCase{"Autumn", "7"}, ThemeCase{"SpaceStation", "8"}),
                         [](const auto& info) { return std::string(info.param.Theme); });

} // namespace

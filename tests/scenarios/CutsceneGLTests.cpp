// A frame of the start cutscene as a player sees it after start-up: the real game started from
// the menus into level 1, or into an endless run by the endless tab's Easy card, the cutscene's
// camera looking at the start door as it opens, the skip button over it and the battle panels
// hidden; and the end cutscene's stand-in at the end door. The pictures stay in the build folder
// for a look.
#include "tests/support/EndlessDriver.h"

#include "Content/BattleUIContent.h"
#include "GamePlay/Map/Rooms/Components/Door.h"
#include "GamePlay/Map/Rooms/Variables/EndRoom.h"
#include "GamePlay/Map/Rooms/Variables/StartRoom.h"

#include "engine/UI/UITesting.h"
#include "support/OffscreenFrames.h"
#include "support/PixelChecks.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

namespace {

using TestSupport::Brightness;

class CutsceneLook : public ::testing::Test, public TestSupport::EndlessDriver, protected TestSupport::OffscreenFrames {
protected:
    CutsceneLook() { WatchCutscenes = true; }
    void SetUp() override {
        std::string why;
        if (!OpenFrames(why)) GTEST_SKIP() << "no OpenGL context here: " << why;
    }
    Engine::Bitmap Draw() { return DrawFrame(App, Frame); }
    // Inside the picture's middle three fifths, either way.
    void ExpectInTheMiddle(glm::ivec2 pixel) {
        EXPECT_GT(pixel.x, Size.x / 5);
        EXPECT_LT(pixel.x, Size.x * 4 / 5);
        EXPECT_GT(pixel.y, Size.y / 5);
        EXPECT_LT(pixel.y, Size.y * 4 / 5);
    }

    // The battle's start cutscene drawn as the start door stands halfway open, kept as `picture`:
    // the door in the middle of it, away from the character, the skip button over it.
    void LookAtTheStartDoor(const char* picture) {
        ASSERT_TRUE(StartPlaying());
        GamePlay::Map::Rooms::Components::Door& door = *Cutscenes().StartRoom()->Door();
        ASSERT_TRUE(RunUntil([&] { return Cutscenes().StartCutscenePlayer->CurrentTime() >= 1.95; }, 3));
        ASSERT_TRUE(door.IsOpen());
        Engine::Bitmap shot = Draw();
        shot.WritePng(TestSupport::ScreenshotFolder() / picture);

        const glm::ivec2 doorPixel = PixelOf(door.GetTransform().Position());
        ExpectInTheMiddle(doorPixel);
        const glm::ivec2 heroPixel = PixelOf(HeroAt() + glm::vec3(0, 0.5f, 0));
        EXPECT_GT(glm::length(glm::vec2(heroPixel - doorPixel)), Size.x / 10.0f) << "the camera left the character";
        EXPECT_GT(Brightness(UiPixel(shot, BattleHud(), Content::BattleUIContent::SKIP_BUTTON)), 0) << "the skip button is drawn";
        EXPECT_FALSE(HudShows(Content::BattleUIContent::JOYSTICK));
    }
};

TEST_F(CutsceneLook, TheStartCutsceneLooksAtTheStartDoorAsItOpensWithTheSkipButtonOverIt) {
    ASSERT_TRUE(StartGame());
    ASSERT_TRUE(PlayLevel(1));
    LookAtTheStartDoor("start_cutscene.png");
}

TEST_F(CutsceneLook, AnEndlessRunOpensWithTheStartCutsceneAtTheStartDoor) {
    ASSERT_TRUE(StartGame());
    ASSERT_TRUE(OpenTheEndlessTab());
    ASSERT_TRUE(TapCard(GamePlay::GameModes::Endless::GameDifficultyType::Easy));
    ASSERT_NE(EndlessCorridor(), nullptr);
    LookAtTheStartDoor("endless_start_cutscene.png");
}

TEST_F(CutsceneLook, TheEndCutsceneShowsTheStandInWalkingThroughTheEndDoor) {
    ASSERT_TRUE(StartGame());
    ASSERT_TRUE(PlayLevel(1));
    auto& cutscenes = Cutscenes();
    cutscenes.SkipCutscene();
    Hold({1, 0});
    ASSERT_TRUE(RunUntil([&] { return cutscenes.IsLevelEnded(); }, 40)) << "stopped at x = " << HeroAt().x;
    Hold({0, 0});
    ASSERT_TRUE(cutscenes.EndCutscenePlayer->IsPlaying());
    // The stand-in is at the door.
    ASSERT_TRUE(RunUntil([&] { return cutscenes.EndCutscenePlayer->CurrentTime() >= 2.6; }, 4));
    Engine::Bitmap shot = Draw();
    shot.WritePng(TestSupport::ScreenshotFolder() / "end_cutscene.png");

    Engine::GameObject* standIn = Engine::UITesting::FindByPath(cutscenes.EndCutscenePlayer->Owner(), "Character");
    ASSERT_NE(standIn, nullptr);
    ASSERT_TRUE(standIn->ActiveInHierarchy());
    ExpectInTheMiddle(PixelOf(standIn->GetTransform().Position() + glm::vec3(0, 0.5f, 0)));
    const glm::vec3 door = cutscenes.EndRoom()->Door()->GetTransform().Position();
    EXPECT_NEAR(standIn->GetTransform().Position().x, door.x, 1.5f) << "it walks through the door";
}

} // namespace

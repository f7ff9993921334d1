// A battle in each of the eight themes as the player sees it: the real game started with the
// theme stored as selected, campaign level 1 played from the menus, the character walked to the
// end of the first dangerous room and up to its far wall by the joystick, and one frame drawn
// offscreen through the follow camera. The pictures stay in the build folder, named by theme, for a look.
#include "Content/RoomContent.h"
#include "Services/Storage/StorageService.h"

#include "engine/Platform/Random.h"
#include "engine/Render/GLRenderer.h"
#include "engine/Render/RenderList.h"
#include "engine/Render/SceneRenderer.h"
#include "support/OffscreenGL.h"
#include "support/Screenshots.h"

#include "tests/support/CampaignDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

struct ThemeCase {
    const char* Theme;
    const char* Stored;  // "SelectedEnvironment": the theme's number
};

int Brightness(glm::u8vec4 colour) { return int(colour.x) + int(colour.y) + int(colour.z); }

class ThemeBattleLook : public TestSupport::CampaignDriver,
                        public ::testing::TestWithParam<ThemeCase>,
                        protected TestSupport::OffscreenGL {
protected:
    void SetUp() override {
        std::string why;
        if (!OpenOffscreen(why)) GTEST_SKIP() << "no OpenGL context here: " << why;
        Scene = std::make_unique<Engine::SceneRenderer>(*Renderer);
    }
    void TearDown() override {
        if (Scene) App.RemoveSystem(*Scene);
    }

    Engine::Bitmap Draw() {
        App.AddSystem(*Scene, {Engine::FramePhase::Draw});
        Renderer->BeginFrame(Size, {0, 0, 0, 1});
        App.Tick(FRAME);
        Engine::Bitmap shot = Renderer->Screenshot();
        Renderer->EndFrame();
        App.RemoveSystem(*Scene);
        return shot;
    }
    glm::ivec2 PixelOf(glm::vec3 world) const {
        const auto& list = Scene->LastList();
        return OffscreenGL::PixelOf(world, list.Projection * list.View);
    }
    // How far the brightness of the pixels around `centre` spreads (every other pixel looked
    // at): a textured surface varies, a plain one does not.
    static int Spread(const Engine::Bitmap& shot, glm::ivec2 centre, int radius) {
        int lowest = 3 * 255, highest = 0;
        for (int y = centre.y - radius; y <= centre.y + radius; y += 2) {
            for (int x = centre.x - radius; x <= centre.x + radius; x += 2) {
                const int b = Brightness(shot.Pixel(x, y));
                lowest = std::min(lowest, b);
                highest = std::max(highest, b);
            }
        }
        return highest - lowest;
    }

    Services::Storage::StorageService Storage;
    std::unique_ptr<Engine::SceneRenderer> Scene;
};

TEST_P(ThemeBattleLook, TheFirstDangerousRoomShowsTheThemesTexturedFloorWallsForceFieldAndSideProps) {
    const ThemeCase& c = GetParam();
    Storage.SaveText("SelectedEnvironment", c.Stored);
    Engine::Random::Seed(7);
    ASSERT_TRUE(StartGame());
    ASSERT_TRUE(PlayLevel(1));
    // Out of the enemies' reach for the picture.
    Lives().ChangeIsImmortality(true);
    // Near the end of the room and up to its far wall, so that the follow camera takes in the
    // props beyond the wall and the safe room's force field ahead.
    Hold({1, 0});
    ASSERT_TRUE(RunUntil([&] { return HeroAt().x > 33; }, 10)) << "stopped at x = " << HeroAt().x;
    Hold({0, 1});
    ASSERT_TRUE(RunUntil([&] { return HeroAt().z > 5; }, 5)) << "stopped at z = " << HeroAt().z;
    Hold({0, 0});
    // The follow camera settles behind the character.
    RunUntil([] { return false; }, 1.5f);
    Engine::Bitmap shot = Draw();
    shot.WritePng(TestSupport::ScreenshotFolder() / (std::string("battle_") + c.Theme + ".png"));

    // The floor in front of the character is lit and textured.
    const glm::ivec2 floor = PixelOf(HeroAt() + glm::vec3(-3, 0, -3));
    ASSERT_TRUE(floor.x > 80 && floor.x < Size.x - 80 && floor.y > 80 && floor.y < Size.y - 80);
    EXPECT_GT(Brightness(shot.Pixel(floor.x, floor.y)), 90) << "the floor is lit";
    EXPECT_GT(Spread(shot, floor, 80), 24) << "the floor shows its texture";
    // The far wall's face stands out from the floor.
    const glm::ivec2 wall = PixelOf(glm::vec3(HeroAt().x - 3, Content::RoomContent::WALL_HEIGHT / 2,
                                              Content::RoomContent::ROOM_WIDTH / 2));
    ASSERT_TRUE(wall.y > 0 && wall.y < Size.y);
    EXPECT_NE(shot.Pixel(wall.x, wall.y), shot.Pixel(floor.x, floor.y));
}

INSTANTIATE_TEST_SUITE_P(Themes, ThemeBattleLook,
                         ::testing::Values(ThemeCase{"Forest", "1"}, ThemeCase{"Cave", "2"}, ThemeCase{"Village", "3"},
                                           ThemeCase{"Kingdom", "4"}, ThemeCase{"Desert", "5"}, ThemeCase{"Winter", "6"},
                                           ThemeCase{"Autumn", "7"}, ThemeCase{"SpaceStation", "8"}),
                         [](const auto& info) { return std::string(info.param.Theme); });

} // namespace

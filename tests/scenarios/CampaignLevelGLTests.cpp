// Campaign level 1 as a player sees it on entering its first dangerous room: the real game
// started from the menus, the character walked in by the joystick, and one frame drawn offscreen
// through the battle's own camera rig, sun and sky, with the level's two wanderers in the room.
// The picture stays in the build folder for a look.
#include "tests/support/CampaignDriver.h"

#include "engine/Platform/Random.h"
#include "engine/Render/GLRenderer.h"
#include "engine/Render/RenderList.h"
#include "engine/Render/SceneRenderer.h"
#include "support/OffscreenGL.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

int Brightness(glm::u8vec4 colour) { return int(colour.x) + int(colour.y) + int(colour.z); }

class CampaignLevelLook : public ::testing::Test, public TestSupport::CampaignDriver, protected TestSupport::OffscreenGL {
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
        Renderer->BeginFrame(Size, {0, 0, 0, 1});
        App.Tick(FRAME);
        Engine::Bitmap shot = Renderer->Screenshot();
        Renderer->EndFrame();
        return shot;
    }
    using OffscreenGL::PixelOf;
    glm::ivec2 PixelOf(glm::vec3 world) const {
        const Engine::RenderList& list = Scene->LastList();
        return PixelOf(world, list.Projection * list.View);
    }
    bool InPicture(glm::ivec2 pixel, float margin = 0) const {
        const glm::ivec2 edge = glm::ivec2(glm::vec2(Size) * margin);
        return pixel.x > edge.x && pixel.x < Size.x - edge.x && pixel.y > edge.y && pixel.y < Size.y - edge.y;
    }

    std::unique_ptr<Engine::SceneRenderer> Scene;
};

TEST_F(CampaignLevelLook, TheFirstDangerousRoomOfLevelOneShowsItsTwoWanderers) {
    Engine::Random::Seed(7);
    ASSERT_TRUE(StartGame());
    ASSERT_TRUE(PlayLevel(1));
    // Out of their reach for the picture: a hit would send one of them back to its pool.
    Lives().ChangeIsImmortality(true);
    App.AddSystem(*Scene, {Engine::FramePhase::Draw});
    Hold({1, 0});
    // Into the middle of the room, where the follow camera takes in most of its floor.
    ASSERT_TRUE(RunUntil([&] { return HeroAt().x > 23; }, 10)) << "stopped at x = " << HeroAt().x;
    Hold({0, 0});

    const GamePlay::Map::Rooms::Variables::DangerousRoom* room = nullptr;
    for (const auto& [index, live] : Corridor().RoomHandler()) {
        if (index == 1) room = dynamic_cast<const GamePlay::Map::Rooms::Variables::DangerousRoom*>(live);
    }
    ASSERT_NE(room, nullptr);
    const auto& enemies = room->UsedEnemies();
    ASSERT_EQ(enemies.size(), 2u);
    // They keep on wandering; the picture is taken once both are in the view of the camera,
    // which stands still while the character does.
    RunUntil([] { return false; }, 1);
    Draw();
    const glm::mat4 view = Scene->LastList().Projection * Scene->LastList().View;
    auto bothInView = [&] {
        for (const auto* enemy : enemies) {
            if (!InPicture(PixelOf(enemy->GetTransform().Position(), view), 0.12f)) return false;
        }
        return true;
    };
    // Nothing is drawn while waiting: drawing offscreen is slow.
    App.RemoveSystem(*Scene);
    const bool inView = RunUntil(bothInView, 20);
    App.AddSystem(*Scene, {Engine::FramePhase::Draw});
    ASSERT_TRUE(inView);
    Engine::Bitmap shot = Draw();
    shot.WritePng(TestSupport::ScreenshotFolder() / "campaign_level1_first_room.png");

    const glm::u8vec4 floor = shot.Pixel(PixelOf(HeroAt() + glm::vec3(3, 0, 3)).x, PixelOf(HeroAt() + glm::vec3(3, 0, 3)).y);
    EXPECT_GT(Brightness(floor), 120) << "the room is lit";
    for (const auto* enemy : enemies) {
        ASSERT_TRUE(enemy->Owner().ActiveSelf());
        const glm::ivec2 pixel = PixelOf(enemy->GetTransform().Position() + glm::vec3(0, 0.3f, 0));
        ASSERT_TRUE(InPicture(pixel)) << enemy->Owner().Name << " at " << enemy->GetTransform().Position().x;
        const glm::u8vec4 body = shot.Pixel(pixel.x, pixel.y);
        EXPECT_GT(std::abs(Brightness(body) - Brightness(floor)) + std::abs(int(body.z) - int(floor.z)), 40)
            << enemy->Owner().Name << " stands out from the floor";
    }
}

} // namespace

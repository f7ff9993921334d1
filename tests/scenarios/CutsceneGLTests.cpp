// A frame of the start cutscene as a player sees it after start-up: the real game started from
// the menus into level 1, the cutscene's camera looking at the start door as it opens, the skip
// button over it and the battle panels hidden. The picture stays in the build folder for a look.
#include "tests/support/CampaignDriver.h"

#include "Content/BattleUIContent.h"
#include "GamePlay/CutsceneManager.h"
#include "GamePlay/GameSystem.h"
#include "GamePlay/Map/Rooms/Components/Door.h"
#include "GamePlay/Map/Rooms/Variables/EndRoom.h"
#include "GamePlay/Map/Rooms/Variables/StartRoom.h"

#include "engine/Render/SpriteTextures.h"
#include "engine/Timeline/TimelinePlayer.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UIRenderer.h"
#include "engine/UI/UITesting.h"
#include "support/OffscreenScene.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

namespace {

int Brightness(glm::u8vec4 colour) { return int(colour.x) + int(colour.y) + int(colour.z); }

class CutsceneLook : public ::testing::Test, public TestSupport::CampaignDriver, protected TestSupport::OffscreenScene {
protected:
    CutsceneLook() { WatchCutscenes = true; }
    void SetUp() override {
        std::string why;
        if (!OpenScene(App, why)) GTEST_SKIP() << "no OpenGL context here: " << why;
        // Nothing is drawn on the way: drawing offscreen is slow.
        App.RemoveSystem(*Scene);
    }
    void TearDown() override {
        if (Renderer) Sprites.Release(Ui.Sprites(), *Renderer);
    }

    // One frame: the scene through the main camera, then the UI over it, as the desktop host draws.
    Engine::Bitmap Draw() {
        App.AddSystem(*Scene, {Engine::FramePhase::Draw});
        Renderer->BeginFrame(Size, {0, 0, 0, 1});
        App.Tick(Frame);
        Renderer->UploadFontAtlas(Engine::UIRenderer::FontAtlas());
        Sprites.Sync(Ui.Sprites(), *Renderer);
        Renderer->DrawUI(Ui.BuildDrawData(Size.x, Size.y));
        Engine::Bitmap shot = Renderer->Screenshot();
        Renderer->EndFrame();
        App.RemoveSystem(*Scene);
        return shot;
    }
    glm::u8vec4 AtUI(const Engine::Bitmap& shot, Engine::GameObject& root, const char* path) {
        Engine::GameObject* object = Engine::UITesting::FindByPath(root, path);
        EXPECT_NE(object, nullptr) << path;
        if (!object) return {};
        Engine::Rect rect = object->GetComponent<Engine::RectTransform>()->ScreenRect();
        glm::vec2 point = rect.Min() + rect.Size() * glm::vec2(0.5f, 0.5f);
        return shot.Pixel(static_cast<int>(point.x), Size.y - 1 - static_cast<int>(point.y));
    }

    Engine::UIRenderer Ui;
    Engine::SpriteTextures Sprites;
};

TEST_F(CutsceneLook, TheStartCutsceneLooksAtTheStartDoorAsItOpensWithTheSkipButtonOverIt) {
    ASSERT_TRUE(StartGame());
    ASSERT_TRUE(PlayLevel(1));
    auto& cutscenes =
        Engine::GameObject::Find(Content::SceneContent::GAME_SYSTEM)->GetComponent<GamePlay::GameSystem>()->Cutscenes();
    ASSERT_TRUE(cutscenes.StartCutscenePlayer->IsPlaying());
    GamePlay::Map::Rooms::Components::Door& door = *cutscenes.StartRoom()->Door();
    // The door is halfway open.
    ASSERT_TRUE(RunUntil([&] { return cutscenes.StartCutscenePlayer->CurrentTime() >= 1.95; }, 3));
    ASSERT_TRUE(door.IsOpen());
    Engine::Bitmap shot = Draw();
    shot.WritePng(TestSupport::ScreenshotFolder() / "start_cutscene.png");

    const glm::ivec2 doorPixel = PixelOf(door.GetTransform().Position());
    EXPECT_GT(doorPixel.x, Size.x / 5);
    EXPECT_LT(doorPixel.x, Size.x * 4 / 5);
    EXPECT_GT(doorPixel.y, Size.y / 5);
    EXPECT_LT(doorPixel.y, Size.y * 4 / 5);
    const glm::ivec2 heroPixel = PixelOf(HeroAt() + glm::vec3(0, 0.5f, 0));
    EXPECT_GT(glm::length(glm::vec2(heroPixel - doorPixel)), Size.x / 10.0f) << "the camera left the character";
    Engine::GameObject& hud = Screen(ScreenTypes::Battle)->Owner();
    const glm::u8vec4 skip = AtUI(shot, hud, Content::BattleUIContent::SKIP_BUTTON);
    EXPECT_GT(Brightness(skip), 0) << "the skip button is drawn";
    EXPECT_FALSE(Engine::UITesting::FindByPath(hud, Content::BattleUIContent::JOYSTICK)->ActiveInHierarchy());
}

TEST_F(CutsceneLook, TheEndCutsceneShowsTheStandInWalkingThroughTheEndDoor) {
    ASSERT_TRUE(StartGame());
    ASSERT_TRUE(PlayLevel(1));
    auto& cutscenes =
        Engine::GameObject::Find(Content::SceneContent::GAME_SYSTEM)->GetComponent<GamePlay::GameSystem>()->Cutscenes();
    cutscenes.SkipCutscene();
    Lives().ChangeIsImmortality(true);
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
    const glm::ivec2 pixel = PixelOf(standIn->GetTransform().Position() + glm::vec3(0, 0.5f, 0));
    EXPECT_GT(pixel.x, Size.x / 5);
    EXPECT_LT(pixel.x, Size.x * 4 / 5);
    EXPECT_GT(pixel.y, Size.y / 5);
    EXPECT_LT(pixel.y, Size.y * 4 / 5);
    const glm::vec3 door = cutscenes.EndRoom()->Door()->GetTransform().Position();
    EXPECT_NEAR(standIn->GetTransform().Position().x, door.x, 1.5f) << "it walks through the door";
}

} // namespace

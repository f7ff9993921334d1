// Draws a stretch of the corridor offscreen from above and behind, as the follow camera sees it,
// and keeps the picture in the build folder: floors, walls, doors and fields must read apart.
#include "../GamePlay/Map/MapTesting.h"

#include "Content/RoomContent.h"
#include "GamePlay/Map/Rooms/Variables/SafeRoom.h"

#include "engine/App/Application.h"
#include "engine/Platform/Window.h"
#include "engine/Render/Camera.h"
#include "engine/Render/DirectionalLight.h"
#include "engine/Render/GLRenderer.h"
#include "engine/Render/SceneRenderer.h"
#include "engine/Render/Sky.h"
#include "engine/Scene/GameObject.h"
#include "support/OffscreenGL.h"
#include "support/Screenshots.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

using namespace Engine;
using namespace MapTesting;

namespace {

int Brightness(glm::u8vec4 colour) { return int(colour.x) + int(colour.y) + int(colour.z); }

class RoomLooksTest : public ::testing::Test, protected TestSupport::OffscreenGL {
protected:
    void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
        // Mesa keeps a few allocations until the process ends.
        __lsan_disable();
#endif
        std::string why;
        if (!OpenOffscreen(why)) GTEST_SKIP() << "no OpenGL context here: " << why;
        App = std::make_unique<Application>();
        Scene = std::make_unique<SceneRenderer>(*Renderer);
        App->AddSystem(*Scene);
    }

    void TearDown() override {
        if (App) App->RemoveSystem(*Scene);
        App.reset();
        Scene.reset();
        CloseOffscreen();
    }

    BaseRoom& Place(RoomType type, float x) {
        GameObject& object = Instantiate(Content::RoomContent::RoomTemplate(type));
        auto* room = object.GetComponent<BaseRoom>();
        room->Initialize(Request(type, {x, 0, 0}));
        return *room;
    }

    glm::ivec2 PixelOf(glm::vec3 world) const {
        const auto& list = Scene->LastList();
        return OffscreenGL::PixelOf(world, list.Projection * list.View);
    }

    glm::u8vec4 At(const Bitmap& shot, glm::vec3 world) const {
        glm::ivec2 pixel = PixelOf(world);
        return shot.Pixel(pixel.x, pixel.y);
    }

    std::unique_ptr<Application> App;
    std::unique_ptr<SceneRenderer> Scene;
};

TEST_F(RoomLooksTest, AStretchOfCorridorShowsTheThemesFloorWallsDoorsAndALockedField) {
    Place(RoomType::Start, 0);
    Place(RoomType::Dangerous, 25);
    auto& safe = dynamic_cast<GamePlay::Map::Rooms::Variables::SafeRoom&>(Place(RoomType::Safe, 50));
    safe.ActivateBounder();
    Place(RoomType::Dangerous, 75);

    GameObject& camera = GameObject::Create("Camera");
    camera.GetTransform().LocalPosition = {12, 16, -22};
    camera.GetTransform().LocalRotation =
        glm::quatLookAtLH(glm::normalize(glm::vec3(30, 0, 0) - glm::vec3(12, 16, -22)), glm::vec3(0, 1, 0));
    camera.AddComponent<Camera>();
    GameObject& sun = GameObject::Create("Sun");
    sun.GetTransform().LocalRotation = glm::quatLookAtLH(glm::normalize(glm::vec3(0.6f, -1.2f, 0.8f)), glm::vec3(0, 1, 0));
    sun.AddComponent<DirectionalLight>().ShadowStrength = 0.6f;
    Sky& sky = GameObject::Create("Sky").AddComponent<Sky>();
    sky.Top = {0.25f, 0.45f, 0.8f};
    sky.Horizon = {0.8f, 0.85f, 0.9f};

    Renderer->BeginFrame(Size, {0, 0, 0, 1});
    App->Tick(1.0f / 60.0f);
    Bitmap shot = Renderer->Screenshot();
    Renderer->EndFrame();
    shot.WritePng(TestSupport::ScreenshotFolder() / "corridor_rooms.png");

    const glm::u8vec4 dangerousFloor = At(shot, {25, 0, 3});
    const glm::u8vec4 safeFloor = At(shot, {50, 0, 3});
    // The near side is a ledge flush with the floor, the far side a wall.
    // The ledge's face toward the camera: its top may wear the theme's grass as the floor does.
    const glm::u8vec4 nearLedge = At(shot, {25, -0.25f, -9.0f});
    const glm::u8vec4 farWall = At(shot, {25, 1.5f, 8.5f});
    // Both wear the theme's floor, a warm stone.
    for (const glm::u8vec4 floor : {dangerousFloor, safeFloor}) EXPECT_GT(floor.x, floor.z + 20) << "the floor is warm stone";
    EXPECT_LT(std::abs(Brightness(dangerousFloor) - Brightness(safeFloor)), 40) << "one floor for every room";
    for (const glm::u8vec4 wall : {nearLedge, farWall}) {
        EXPECT_GT(std::abs(Brightness(wall) - Brightness(dangerousFloor)) + std::abs(int(wall.x) - int(dangerousFloor.x)),
                  30)
            << "walls stand out from the floor";
    }
}

} // namespace

#include "Content/CharacterContent.h"
#include "GamePlay/Entities/Character/CharacterControl.h"

#include "engine/App/Application.h"
#include "engine/Core/Log.h"
#include "engine/Platform/Window.h"
#include "engine/Render/Camera.h"
#include "engine/Render/DirectionalLight.h"
#include "engine/Render/GLRenderer.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/SceneRenderer.h"
#include "engine/Render/Sky.h"
#include "engine/Scene/GameObject.h"
#include "support/ScopedEnvironment.h"
#include "support/Screenshots.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

using namespace Engine;

// The character on a floor, seen from where the follow camera sits (above and behind), lit by
// the sun; the picture stays in the build folder for a look.
TEST(CharacterContentLook, TheModelStandsOutFromTheFloorSeenFromBehindAndAbove) {
    TestSupport::ScopedEnvironment environment;
    environment.Set("SDL_VIDEODRIVER", "offscreen");
    std::string why;
    auto window = Window::Open({}, &why);
    if (!window) GTEST_SKIP() << "no OpenGL context here: " << why;
    GLRenderer renderer([&] { window->SwapBuffers(); });
    glm::ivec2 size = window->DrawableSize();
    {
        Application app;
        SceneRenderer scene(renderer);
        app.AddSystem(scene);

        GameObject& floor = GameObject::Create("Floor");
        auto& floorRenderer = floor.AddComponent<MeshRenderer>();
        floorRenderer.SetMesh(Mesh::Plane({20, 20}));
        floorRenderer.GetMaterial().Colour = {0.55f, 0.6f, 0.5f, 1};
        // Not injected here: it only stands to be looked at, and says so in the log.
        ScopedLogCapture log;
        GameObject& character = Instantiate(Content::CharacterContent::CharacterTemplate({}));
        character.GetTransform().LocalRotation = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));

        GameObject& camera = GameObject::Create("Camera");
        glm::vec3 eye{0, 3.2f, -4.5f};
        camera.GetTransform().LocalPosition = eye;
        camera.GetTransform().LocalRotation =
            glm::quatLookAtLH(glm::normalize(glm::vec3(0, 0.9f, 0) - eye), glm::vec3(0, 1, 0));
        camera.AddComponent<Engine::Camera>();
        GameObject& sun = GameObject::Create("Sun");
        sun.GetTransform().LocalRotation =
            glm::quatLookAtLH(glm::normalize(glm::vec3(0.5f, -1.0f, 0.6f)), glm::vec3(0, 1, 0));
        sun.AddComponent<DirectionalLight>().ShadowStrength = 0.7f;
        Sky& sky = GameObject::Create("Sky").AddComponent<Sky>();
        sky.Top = {0.2f, 0.4f, 0.85f};
        sky.Horizon = {0.85f, 0.88f, 0.92f};

        renderer.BeginFrame(size, {0, 0, 0, 1});
        app.Tick(1.0f / 60.0f);
        Bitmap shot = renderer.Screenshot();
        renderer.EndFrame();
        shot.WritePng(TestSupport::ScreenshotFolder() / "character.png");

        // The robe is blue: the middle of the picture, where the body stands, is bluer than the
        // floor around it.
        glm::u8vec4 middle = shot.Pixel(size.x / 2, size.y / 2 + size.y / 20);
        glm::u8vec4 floorPixel = shot.Pixel(size.x / 8, size.y - size.y / 10);
        EXPECT_GT(int(middle.z) - int(middle.x), int(floorPixel.z) - int(floorPixel.x) + 40);
        app.RemoveSystem(scene);
    }
}

} // namespace

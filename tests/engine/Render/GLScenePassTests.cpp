/*
 * Renders a small 3D scene offscreen and checks lighting, shadows, batching, mesh uploads and
 * blending from pixels and the renderer's counters. The fixture registers a SceneRenderer as a
 * system of an Application, so one Tick inside an open frame draws the GameObjects that exist at
 * that time. Tests change the scene by object name or add to it, call DrawFrame, then turn world
 * points into pixels with PixelOf. PixelOf uses the matrices of the last frame drawn, so a frame
 * has to come first.
 */
#include "engine/App/Application.h"
#include "engine/Core/Log.h"
#include "engine/Platform/QualitySettings.h"
#include "engine/Platform/Window.h"
#include "engine/Render/Camera.h"
#include "engine/Render/DirectionalLight.h"
#include "engine/Render/GLRenderer.h"
#include "engine/Render/GLScenePass.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/ParticleSystem.h"
#include "engine/Render/SceneRenderer.h"
#include "engine/Render/Sky.h"
#include "engine/Scene/GameObject.h"
#include "support/PixelChecks.h"
#include "support/OffscreenGL.h"
#include "support/Screenshots.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

using namespace Engine;

namespace {

int Brightness(glm::u8vec4 colour) { return int(colour.x) + int(colour.y) + int(colour.z); }

// A grey floor, a red pillar on it, a sun from behind the camera's left shoulder, and a sky: the
// smallest scene that shows lighting, a shadow and the backdrop. Runs on SDL's offscreen driver.
class GLScenePassTest : public ::testing::Test, protected TestSupport::OffscreenGL {
protected:
    void SetUp() override {
        std::string why;
        if (!OpenOffscreen(why)) GTEST_SKIP() << "no OpenGL context here: " << why;
        App = std::make_unique<Application>();
        Scene = std::make_unique<SceneRenderer>(*Renderer);
        App->AddSystem(*Scene);
        BuildScene();
    }

    void TearDown() override {
        // App is null when SetUp skipped. The system is removed while both objects live, so App
        // never holds a destroyed one, and Scene goes before the GL context it draws with.
        if (App) App->RemoveSystem(*Scene);
        App.reset();
        Scene.reset();
        CloseOffscreen();
        // The quality level is global and one test lowers it; left alone it would carry over into
        // later tests.
        QualitySettings::Reset();
    }

    void BuildScene() {
        GameObject& floor = GameObject::Create("Floor");
        auto& floorRenderer = floor.AddComponent<MeshRenderer>();
        floorRenderer.SetMesh(Mesh::Plane({30, 30}));
        floorRenderer.GetMaterial().Colour = {0.6f, 0.6f, 0.6f, 1};

        GameObject& pillar = GameObject::Create("Pillar");
        pillar.GetTransform().LocalPosition = {0, 1.5f, 0};
        auto& pillarRenderer = pillar.AddComponent<MeshRenderer>();
        pillarRenderer.SetMesh(Mesh::Box({1, 3, 1}));
        pillarRenderer.GetMaterial().Colour = {0.85f, 0.1f, 0.1f, 1};

        GameObject& camera = GameObject::Create("Camera");
        camera.GetTransform().LocalPosition = {0, 5, -12};
        camera.GetTransform().LocalRotation = glm::quatLookAtLH(glm::normalize(glm::vec3(0, -4, 14)), glm::vec3(0, 1, 0));
        camera.AddComponent<Camera>();

        GameObject& sun = GameObject::Create("Sun");
        sun.GetTransform().LocalRotation = glm::quatLookAtLH(SunDirection, glm::vec3(0, 1, 0));
        sun.AddComponent<DirectionalLight>().ShadowStrength = 0.8f;

        Sky& sky = GameObject::Create("Sky").AddComponent<Sky>();
        sky.Top = {0.1f, 0.3f, 0.8f};
        sky.Horizon = {0.8f, 0.85f, 0.9f};
    }

    // The frame's pixel where a world point shows.
    glm::ivec2 PixelOf(glm::vec3 world) const {
        const auto& list = Scene->LastList();
        return OffscreenGL::PixelOf(world, list.Projection * list.View);
    }

    Bitmap DrawFrame() {
        Renderer->BeginFrame(Size, {0, 0, 0, 1});
        // The drawing happens inside Tick, so it has to fall between BeginFrame and the
        // screenshot.
        App->Tick(1.0f / 60.0f);
        Bitmap shot = Renderer->Screenshot();
        Renderer->EndFrame();
        return shot;
    }

    // Travelling right, forward and down: the pillar's shadow falls to its right and beyond it.
    const glm::vec3 SunDirection = glm::normalize(glm::vec3(1, -1.2f, 0.6f));
    std::unique_ptr<Application> App;
    std::unique_ptr<SceneRenderer> Scene;
};

TEST_F(GLScenePassTest, DrawsALitSceneWithAShadowAndTheSky) {
    const Bitmap shot = DrawFrame();
    shot.WritePng(TestSupport::ScreenshotFolder() / "scene_lit.png");

    // The pillar's sunny side is red; its far side from the sun is darker but still red.
    const glm::u8vec4 pillar = shot.Pixel(PixelOf({0, 1.5f, -0.5f}).x, PixelOf({0, 1.5f, -0.5f}).y);
    EXPECT_GT(pillar.x, 120);
    EXPECT_LT(pillar.y, 60);
    // The floor in the pillar's shadow is clearly darker than the open floor beside it.
    const glm::vec3 shadowed = glm::vec3(0, 1.5f, 0) + SunDirection * (1.5f / -SunDirection.y);
    // The sun's ray through the pillar's centre falls 1.2 for each unit of x, so from height 1.5
    // it lands after 1.5 / 1.2 = 1.25 units, at about (1.25, 0, 0.75). That is clear of the
    // pillar, whose half width is 0.5; the second point lies on the other side, away from the
    // shadow.
    const glm::ivec2 inShadow = PixelOf(shadowed), inSun = PixelOf({-4, 0, 1.5f});
    const int dark = Brightness(shot.Pixel(inShadow.x, inShadow.y)), light = Brightness(shot.Pixel(inSun.x, inSun.y));
    // The shadow must be below 60% of the sunlit brightness, written in integers: against 450 it
    // has to stay under 270.
    EXPECT_LT(dark * 10, light * 6) << "shadow " << dark << " against sun " << light;
    // The top of the frame looks above the horizon: sky, bluer than at the horizon.
    const glm::u8vec4 top = shot.Pixel(Size.x / 2, 2);
    // In the sky's own colours blue leads red by roughly 178 at the top but only about 26 at the
    // horizon, so a margin of 60 tells them apart.
    EXPECT_GT(top.z, top.x + 60);
}

TEST_F(GLScenePassTest, TheLowestLevelDrawsWithoutShadowsAtAReducedResolution) {
    QualitySettings::SetQualityLevel(0);
    const Bitmap shot = DrawFrame();
    shot.WritePng(TestSupport::ScreenshotFolder() / "scene_low.png");
    EXPECT_EQ(shot.Size(), Size);
    const glm::vec3 shadowed = glm::vec3(0, 1.5f, 0) + SunDirection * (1.5f / -SunDirection.y);
    const glm::ivec2 inShadow = PixelOf(shadowed), inSun = PixelOf({-4, 0, 1.5f});
    // The same two points as in the lit test, now almost equally bright because no shadow is cast.
    EXPECT_NEAR(Brightness(shot.Pixel(inShadow.x, inShadow.y)), Brightness(shot.Pixel(inSun.x, inSun.y)), 30);
    // Scaled up, the pillar is still where it is at full resolution.
    const glm::ivec2 at = PixelOf({0, 1.5f, -0.5f});
    EXPECT_GT(shot.Pixel(at.x, at.y).x, 120);
}

TEST_F(GLScenePassTest, UploadsEachMeshOnceAndAgainOnlyWhenItChanges) {
    DrawFrame();
    const GLScenePass* pass = Renderer->ScenePass();
    ASSERT_NE(pass, nullptr);
    const long uploads = pass->MeshUploads();
    EXPECT_EQ(uploads, 2);
    DrawFrame();
    DrawFrame();
    EXPECT_EQ(pass->MeshUploads(), uploads);

    auto* pillar = GameObject::Find("Pillar")->GetComponent<MeshRenderer>();
    // A copy with the same contents is still another Mesh, so it is uploaded. The test keeps the
    // non-const pointer to change the vertices the renderer shares.
    auto edited = std::make_shared<Mesh>(*Mesh::Box({1, 3, 1}));
    pillar->SetMesh(edited);
    DrawFrame();
    EXPECT_EQ(pass->MeshUploads(), uploads + 1);
    edited->Vertices[0].Position.y += 0.1f;
    // Announces the edit made in place: the pointer is the same, so the pass cannot tell from it
    // that the vertices are new.
    edited->MarkChanged();
    DrawFrame();
    EXPECT_EQ(pass->MeshUploads(), uploads + 2);
}

TEST_F(GLScenePassTest, AMeshWithAnIndexPastItsVerticesDrawsNothingAndSaysSo) {
    auto broken = std::make_shared<Mesh>(*Mesh::Box({1, 3, 1}));
    // Valid indices end at size() - 1, so this is the smallest one out of range: with 24 vertices
    // it is 24.
    broken->Indices.back() = static_cast<std::uint32_t>(broken->Vertices.size());
    GameObject::Find("Pillar")->GetComponent<MeshRenderer>()->SetMesh(broken);
    ScopedLogCapture log;
    const Bitmap shot = DrawFrame();
    DrawFrame();
    // Two frames were drawn with the broken mesh and one error is expected, so it is reported once
    // rather than each frame.
    EXPECT_EQ(log->Count(LogLevel::Error, "index beyond"), 1);
    const glm::ivec2 at = PixelOf({0, 1.5f, -0.5f});
    EXPECT_LT(shot.Pixel(at.x, at.y).x, 200);
    EXPECT_GT(shot.Pixel(at.x, at.y).y, 100);  // the floor behind, not the red pillar
}

TEST_F(GLScenePassTest, DrawsParticlesAndTransparentObjectsOverTheScene) {
    GameObject& effect = GameObject::Create("Sparks");
    effect.GetTransform().LocalPosition = {-3, 1, 0};
    auto& sparks = effect.AddComponent<ParticleSystem>();
    // Together these keep exactly one particle in place: nothing plays by itself, it has no speed
    // or change of size, and a life of 10 seconds outlasts the 1/60 second tick.
    sparks.PlayOnAwake = false;
    sparks.StartSpeed = 0;
    sparks.StartSize = 1.5f;
    sparks.EndSize = 1.5f;
    sparks.Lifetime = 10;
    sparks.ColourStart = sparks.ColourEnd = {1, 1, 0, 1};
    sparks.Emit(1);

    GameObject& glass = GameObject::Create("Glass");
    glass.GetTransform().LocalPosition = {3, 1, -2};
    auto& glassRenderer = glass.AddComponent<MeshRenderer>();
    glassRenderer.SetMesh(Mesh::Box({1.5f, 1.5f, 1.5f}));
    Material& glassMaterial = glassRenderer.GetMaterial();
    glassMaterial.Colour = {0, 0, 1, 0.5f};
    glassMaterial.Transparent = true;
    glassMaterial.DepthWrite = false;

    const Bitmap shot = DrawFrame();
    shot.WritePng(TestSupport::ScreenshotFolder() / "scene_effects.png");
    const glm::ivec2 spark = PixelOf({-3, 1, 0});
    const glm::u8vec4 sparkColour = shot.Pixel(spark.x, spark.y);
    EXPECT_GT(sparkColour.x, 200);
    EXPECT_GT(sparkColour.y, 200);
    EXPECT_LT(sparkColour.z, 80);
    // Half blue over the grey floor: blue leads, the floor still shows through.
    const glm::ivec2 through = PixelOf({3, 1, -2.75f});
    const glm::u8vec4 blended = shot.Pixel(through.x, through.y);
    // The grey floor adds about equally to red and blue, so the lead of 40 is the glass's. Its own
    // red is 0, so red above 20 has to come from behind it.
    EXPECT_GT(blended.z, blended.x + 40);
    EXPECT_GT(blended.x, 20);
}

TEST_F(GLScenePassTest, ObjectsOfOneMeshAreDrawnByOneCallEachWithItsOwnPlaceAndColour) {
    // All three cubes share this one object, which is what lets them go into one call.
    std::shared_ptr<const Mesh> cube = Mesh::Box({1, 1, 1});
    const glm::vec4 colours[] = {{0.9f, 0.1f, 0.1f, 1}, {0.1f, 0.9f, 0.1f, 1}, {0.1f, 0.1f, 0.9f, 1}};
    for (int i = 0; i < 3; ++i) {
        GameObject& box = GameObject::Create("Cube" + std::to_string(i));
        box.GetTransform().LocalPosition = {float(i) * 3 - 3, 0.5f, -4};
        auto& renderer = box.AddComponent<MeshRenderer>();
        renderer.SetMesh(cube);
        renderer.GetMaterial().Colour = colours[i];
    }

    const Bitmap shot = DrawFrame();
    shot.WritePng(TestSupport::ScreenshotFolder() / "scene_batched.png");
    for (int i = 0; i < 3; ++i) {
        const glm::ivec2 top = PixelOf({float(i) * 3 - 3, 1.0f, -4});
        const glm::ivec4 colour(shot.Pixel(top.x, top.y));
        // Cube i is strongest in channel i; for cube 2 that is blue, compared with red at (2 + 1)
        // % 3 = 0 and green at 1.
        const int own = colour[i], other = colour[(i + 1) % 3], third = colour[(i + 2) % 3];
        EXPECT_GT(own, other + 60) << "cube " << i;
        EXPECT_GT(own, third + 60) << "cube " << i;
    }
    // The floor, the pillar and the cubes: three calls for the scene and three for the shadow map.
    EXPECT_EQ(Renderer->LastSceneDraws(), 6);
}

} // namespace

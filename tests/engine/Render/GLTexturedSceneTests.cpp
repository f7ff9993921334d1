#include "engine/App/Application.h"
#include "engine/Render/Camera.h"
#include "engine/Render/GLRenderer.h"
#include "engine/Render/GLScenePass.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/SceneRenderer.h"
#include "engine/Render/Texture.h"
#include "engine/Scene/GameObject.h"
#include "support/OffscreenGL.h"
#include "support/Screenshots.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Engine;

namespace {

constexpr glm::u8vec4 RED{255, 0, 0, 255}, GREEN{0, 255, 0, 255}, BLUE{0, 0, 255, 255}, BLACK{0, 0, 0, 255};

// Within a few steps of `expected` on every channel (filtering at a texel's edge blurs a little).
::testing::AssertionResult Near(glm::u8vec4 actual, glm::u8vec4 expected, int tolerance = 8) {
    for (int c = 0; c < 3; ++c) {
        if (std::abs(int(actual[c]) - int(expected[c])) > tolerance) {
            return ::testing::AssertionFailure() << "(" << int(actual.x) << ", " << int(actual.y) << ", " << int(actual.z)
                                                 << ") is not near (" << int(expected.x) << ", " << int(expected.y) << ", "
                                                 << int(expected.z) << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

// 16 × 16: its left half red, its right half blue, so that each repeat shows as red then blue.
std::shared_ptr<const Texture> Stripes() {
    Bitmap pixels(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) pixels.SetPixel(x, y, x < 8 ? RED : BLUE);
    return std::make_shared<Texture>(std::move(pixels));
}

// A camera high above looking straight down (+z up the frame, +x to the right), no light, so that
// every surface shows its colour × texture as it is, over a black frame.
class GLTexturedSceneTest : public ::testing::Test, protected TestSupport::OffscreenGL {
protected:
    void SetUp() override {
        std::string why;
        if (!OpenOffscreen(why)) GTEST_SKIP() << "no OpenGL context here: " << why;
        App = std::make_unique<Application>();
        Scene = std::make_unique<SceneRenderer>(*Renderer);
        App->AddSystem(*Scene);
        GameObject& camera = GameObject::Create("Camera");
        camera.GetTransform().LocalPosition = {0, 10, 0};
        camera.GetTransform().LocalRotation = glm::quatLookAtLH(glm::vec3(0, -1, 0), glm::vec3(0, 0, 1));
        camera.AddComponent<Camera>().ClearColour = {0, 0, 0, 1};
    }

    void TearDown() override {
        if (App) App->RemoveSystem(*Scene);
        App.reset();
        Scene.reset();
        CloseOffscreen();
    }

    MeshRenderer& AddPlane(const std::string& name, glm::vec3 at, std::shared_ptr<const Mesh> mesh = Mesh::Plane({4, 4})) {
        GameObject& object = GameObject::Create(name);
        object.GetTransform().LocalPosition = at;
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.SetMesh(std::move(mesh));
        return renderer;
    }

    glm::ivec2 PixelOf(glm::vec3 world) const {
        const auto& list = Scene->LastList();
        return OffscreenGL::PixelOf(world, list.Projection * list.View);
    }

    glm::u8vec4 At(const Bitmap& shot, glm::vec3 world) const {
        const glm::ivec2 pixel = PixelOf(world);
        return shot.Pixel(pixel.x, pixel.y);
    }

    Bitmap DrawFrame() {
        Renderer->BeginFrame(Size, {0, 0, 0, 1});
        App->Tick(1.0f / 60.0f);
        Bitmap shot = Renderer->Screenshot();
        Renderer->EndFrame();
        return shot;
    }

    const GLScenePass& Pass() const { return *Renderer->ScenePass(); }

    std::unique_ptr<Application> App;
    std::unique_ptr<SceneRenderer> Scene;
};

// Renderers sharing one textured material each repeat it their own way: across a 4-unit plane,
// the quarters show the stripes' halves as the renderer's scale and offset say.
TEST_F(GLTexturedSceneTest, EachRendererRepeatsASharedTextureItsOwnWay) {
    auto material = std::make_shared<Material>();
    material->MainTexture = Stripes();
    struct Case {
        glm::vec2 Scale, Offset;
        glm::u8vec4 Quarters[4];
    };
    const Case cases[] = {
        {{1, 1}, {0, 0}, {RED, RED, BLUE, BLUE}},
        {{2, 1}, {0, 0}, {RED, BLUE, RED, BLUE}},
        {{1, 1}, {0.5f, 0}, {BLUE, BLUE, RED, RED}},
    };
    std::shared_ptr<const Mesh> plane = Mesh::Plane({4, 4});
    for (int i = 0; i < 3; ++i) {
        MeshRenderer& renderer = AddPlane("Plane" + std::to_string(i), {float(i - 1) * 5.5f, 0, 0}, plane);
        renderer.SetMaterial(material);
        renderer.MainTextureScale = cases[i].Scale;
        renderer.MainTextureOffset = cases[i].Offset;
    }
    const Bitmap shot = DrawFrame();
    shot.WritePng(TestSupport::ScreenshotFolder() / "scene_texture_repeats.png");
    for (int i = 0; i < 3; ++i) {
        for (int quarter = 0; quarter < 4; ++quarter) {
            const glm::vec3 at{float(i - 1) * 5.5f - 2 + (float(quarter) + 0.5f), 0, 0.3f};
            EXPECT_TRUE(Near(At(shot, at), cases[i].Quarters[quarter])) << "plane " << i << ", quarter " << quarter;
        }
    }
    // One mesh, one texture: one call draws all three.
    EXPECT_EQ(Renderer->LastSceneDraws(), 1);
}

// The picture reads as drawn: its top-left corner at the plane's far left (+z up the frame, -x).
TEST_F(GLTexturedSceneTest, APictureShowsUnmirrored) {
    Bitmap pixels = Bitmap::Filled(16, 16, RED);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) pixels.SetPixel(x, y, GREEN);
    AddPlane("Plane", {0, 0, 0}).GetMaterial().MainTexture = std::make_shared<Texture>(std::move(pixels));
    const Bitmap shot = DrawFrame();
    EXPECT_TRUE(Near(At(shot, {-1, 0, 1}), GREEN));
    EXPECT_TRUE(Near(At(shot, {1, 0, 1}), RED));
    EXPECT_TRUE(Near(At(shot, {-1, 0, -1}), RED));
}

// A material without a texture draws its colour exactly as before textures existed, and a white
// texture changes nothing.
TEST_F(GLTexturedSceneTest, AnUntexturedMaterialDrawsItsPlainColour) {
    const glm::vec4 colour{0.2f, 0.4f, 0.6f, 1};
    MeshRenderer& plain = AddPlane("Plain", {-3, 0, 0});
    plain.GetMaterial().Colour = colour;
    MeshRenderer& white = AddPlane("White", {3, 0, 0});
    white.GetMaterial().Colour = colour;
    white.GetMaterial().MainTexture = std::make_shared<Texture>(Bitmap::Filled(4, 4, {255, 255, 255, 255}));
    white.MainTextureScale = {3, 2};
    const Bitmap shot = DrawFrame();
    EXPECT_EQ(At(shot, {-3, 0, 0.5f}), Bitmap::ToBytes(colour));
    EXPECT_EQ(At(shot, {3, 0, 0.5f}), Bitmap::ToBytes(colour));
    // Two textures (none, white): two calls for one mesh.
    EXPECT_EQ(Renderer->LastSceneDraws(), 2);
}

// Two planes side by side, sub-mesh 0 on the left and 1 on the right.
std::shared_ptr<Mesh> TwoParts() {
    std::shared_ptr<const Mesh> plane = Mesh::Plane({2, 2});
    auto mesh = Mesh::Combine({{plane, glm::translate(glm::mat4(1.0f), {-1.5f, 0, 0})}, {plane, glm::translate(glm::mat4(1.0f), {1.5f, 0, 0})}});
    mesh->SubMeshes = {{0, 6}, {6, 6}};
    return mesh;
}

std::shared_ptr<Material> Coloured(glm::u8vec4 colour) {
    auto material = std::make_shared<Material>();
    material->Colour = glm::vec4(colour) / 255.0f;
    return material;
}

TEST_F(GLTexturedSceneTest, EachSubMeshDrawsWithItsOwnMaterialAndOnePastTheMaterialsNot) {
    MeshRenderer& renderer = AddPlane("Parts", {0, 0, 0}, TwoParts());
    struct Case {
        std::vector<std::shared_ptr<Material>> Materials;
        glm::u8vec4 Left, Right;
        int Draws;
    };
    const Case cases[] = {
        {{Coloured(RED), Coloured(GREEN)}, RED, GREEN, 2},
        {{Coloured(BLUE)}, BLUE, BLACK, 1},
        {{Coloured(GREEN), Coloured(RED), Coloured(BLUE)}, GREEN, RED, 2},
    };
    for (const Case& c : cases) {
        renderer.SetMaterials(c.Materials);
        const Bitmap shot = DrawFrame();
        EXPECT_TRUE(Near(At(shot, {-1.5f, 0, 0}), c.Left)) << c.Materials.size() << " materials";
        EXPECT_TRUE(Near(At(shot, {1.5f, 0, 0}), c.Right)) << c.Materials.size() << " materials";
        EXPECT_EQ(Renderer->LastSceneDraws(), c.Draws) << c.Materials.size() << " materials";
    }
}

// Meshes and textures made and dropped (rooms decorated anew on every hand-out) give their GL
// objects back as soon as they are destroyed: a thousand hand-outs hold what the first ten did.
TEST_F(GLTexturedSceneTest, TheCacheGivesBackWhatDiedAndNeverGrowsWithHandOuts) {
    AddPlane("Kept", {0, 0, 0}).GetMaterial().MainTexture = Stripes();
    DrawFrame();
    const int meshes = Pass().CachedMeshes(), textures = Pass().CachedTextures();
    ASSERT_EQ(meshes, 1);
    ASSERT_EQ(textures, 1);
    auto handOut = [&](int round) {
        std::vector<GameObject*> made;
        for (int i = 0; i < 10; ++i) {
            MeshRenderer& renderer = AddPlane("Made" + std::to_string(i), {float(i % 5) - 2, 0.5f, float(i / 5) * 2 - 1},
                                              Mesh::Combine({{Mesh::Box({0.5f, 0.5f, 0.5f})}}));
            renderer.GetMaterial().MainTexture = std::make_shared<Texture>(Bitmap::Filled(2, 2, {9, 9, 9, 255}));
            made.push_back(&renderer.Owner());
        }
        DrawFrame();
        EXPECT_EQ(Pass().CachedMeshes(), meshes + 10) << "round " << round;
        EXPECT_EQ(Pass().CachedTextures(), textures + 10) << "round " << round;
        for (GameObject* object : made) GameObject::Destroy(*object);
        DrawFrame();  // they go at its end
    };
    const int liveMeshes = Mesh::LiveCount();
    for (int round = 0; round < 100; ++round) handOut(round);
    DrawFrame();
    EXPECT_EQ(Mesh::LiveCount(), liveMeshes);
    EXPECT_EQ(Pass().CachedMeshes(), meshes);
    EXPECT_EQ(Pass().CachedTextures(), textures);
    EXPECT_EQ(Pass().TextureUploads(), 1 + 100 * 10);
}

} // namespace

// A showcase of each theme drawn offscreen from above and behind, as the follow camera sees the
// corridor: a start room's textured floor, its walls and start door, a safe room's field, the
// side and edge patterns with props on their points, under the theme's sky. The pictures are kept
// in the build folder (theme_<Name>.png, theme_<Name>_end.png, theme_<Name>_follow.png from the
// battle's own camera, theme_<Name>_floors.png) to judge each theme by eye.
#include "Content/PhysicsContent.h"
#include "Content/ThemeContent.h"
#include "GamePlay/Map/Environment/EnvironmentControl.h"

#include "engine/App/Application.h"
#include "engine/Physics/Physics.h"
#include "engine/Render/Camera.h"
#include "engine/Render/DirectionalLight.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/RenderList.h"
#include "engine/Render/SceneRenderer.h"
#include "engine/Render/Sky.h"
#include "engine/Scene/GameObject.h"
#include "support/OffscreenGL.h"
#include "support/Screenshots.h"
#include "tests/support/EveryTheme.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

using Engine::GameObject;
using GamePlay::Map::Environment::EnvironmentControl;
using GamePlay::Map::Environment::PropType;
using GamePlay::Map::Environment::Data::EnvironmentConfig;
using GamePlay::Map::Environment::Data::EnvironmentType;

const std::vector<EnvironmentType>& THEMES = TestSupport::EveryTheme();

enum class Side { Left, Right, Edge };

// Which points of a pattern take props on each side of the corridor.
bool Placed(PropType type, Side side) {
    if (side == Side::Left) return type != PropType::RightWall;
    if (side == Side::Right) return type != PropType::LeftWall && type != PropType::FloorDecor;
    return true;
}

class ThemeShowcase : public ::testing::TestWithParam<EnvironmentType>, protected TestSupport::OffscreenGL {
protected:
    void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
        // Mesa keeps a few allocations until the process ends.
        __lsan_disable();
#endif
        std::string why;
        if (!OpenOffscreen(why)) GTEST_SKIP() << "no OpenGL context here: " << why;
        Content::PhysicsContent::Install();
        App = std::make_unique<Engine::Application>();
        Scene = std::make_unique<Engine::SceneRenderer>(*Renderer);
        App->AddSystem(*Scene);
        Config.Type = GetParam();
        Content::ThemeContent::Dress(Config);
    }

    void TearDown() override {
        if (App) App->RemoveSystem(*Scene);
        App.reset();
        Scene.reset();
        CloseOffscreen();
        Engine::Physics::Install({});
    }

    Engine::Transform& Anchor(const glm::vec3& at, const glm::vec3& scale = glm::vec3(1.0f), float turn = 0.0f) {
        GameObject& anchor = GameObject::Create("Anchor");
        anchor.GetTransform().LocalPosition = at;
        anchor.GetTransform().LocalScale = scale;
        anchor.GetTransform().LocalRotation = glm::angleAxis(glm::radians(turn), glm::vec3(0, 1, 0));
        return anchor.GetTransform();
    }

    // A pattern at an anchor, its points filled from the theme's lists in turn.
    void Pattern(const Engine::Template& pattern, Engine::Transform& anchor, Side side) {
        GameObject& made = Engine::Instantiate(pattern, &anchor);
        auto* control = made.GetComponent<EnvironmentControl>();
        ASSERT_NE(control, nullptr);
        control->SetFloorMaterial(Config.TerrainFloor);
        for (const auto& group : control->EnvironmentPoints) {
            if (!Placed(group.PropType, side)) continue;
            for (const auto& list : Config.Objects) {
                if (list.PropType != group.PropType) continue;
                for (std::size_t i = 0; i < group.Points.size(); ++i) {
                    Engine::Instantiate(list.Objects[i % list.Objects.size()], group.Points[i]);
                }
            }
        }
    }

    // A room of the corridor: its floor, its far wall and near ledge, its two sides.
    void Room(float x, float length, const Engine::Template& left, const Engine::Template& right) {
        GameObject& floor = GameObject::Create("Floor");
        floor.GetTransform().LocalPosition = {x, -0.1f, 0};
        floor.GetTransform().LocalScale = {length, 0.2f, 16};
        auto& renderer = floor.AddComponent<Engine::MeshRenderer>();
        renderer.SetMesh(Engine::Mesh::Box(glm::vec3(1.0f)));
        renderer.SetMaterial(Config.MainFloor);
        renderer.MainTextureScale = {length / Content::ThemeContent::FLOOR_REPEAT, 1};
        renderer.CastShadows = false;
        Engine::Instantiate(Config.Wall, &Anchor({x, 1.5f, 8.5f}, {length, 3, 1}));
        Engine::Instantiate(Config.Wall, &Anchor({x, -0.25f, -8.5f}, {length, 0.5f, 1}));
        Pattern(left, Anchor({x, 0, 10}), Side::Left);
        Pattern(right, Anchor({x, 0, -10}, glm::vec3(1.0f), 180.0f), Side::Right);
    }

    // A start room, a dangerous room and an end room, the safe room's field between the first two,
    // under the sun and the sky of the battle.
    void BuildShowcase() {
        const auto& patterns = Config.EnvironmentPatternCollection;
        Room(0, 20, patterns.SmallSide[0], patterns.SmallSide[1]);
        Room(25, 30, patterns.LargeSide[0], patterns.LargeSide[1]);
        Room(50, 20, patterns.SmallSide[1], patterns.SmallSide[0]);
        Engine::Instantiate(Config.Wall, &Anchor({-10.5f, 1.5f, 0}, {1, 3, 18}));
        Engine::Instantiate(Config.StartDoor, &Anchor({-9.5f, 1.5f, 0}, {1, 3, 16}));
        Engine::Instantiate(Config.SafeRoomDoor, &Anchor({10, 1.5f, 0}, {1, 3, 16}));
        Engine::Instantiate(Config.Wall, &Anchor({60.5f, 1.5f, 0}, {1, 3, 18}));
        Engine::Instantiate(Config.EndDoor, &Anchor({58.5f, 1.5f, 0}, {1, 3, 16}));
        Pattern(patterns.StartEdge[0], Anchor({-12.5f, 0, 0}), Side::Edge);
        Pattern(patterns.EndEdge[0], Anchor({62.5f, 0, 0}), Side::Edge);

        GameObject& sun = GameObject::Create("Sun");
        sun.GetTransform().LocalRotation = glm::quatLookAtLH(glm::normalize(glm::vec3(0.45f, -1.0f, 0.55f)), glm::vec3(0, 1, 0));
        auto& light = sun.AddComponent<Engine::DirectionalLight>();
        light.Intensity = 1.05f;
        light.ShadowStrength = 0.7f;
        GameObject::Create("Sky").AddComponent<Engine::Sky>().SetGradient(Config.SkyboxMaterial);
    }

    // The last drawn frame's pixel where a world point shows, rows counted from the top.
    glm::ivec2 PixelOf(glm::vec3 world) const {
        const auto& list = Scene->LastList();
        return OffscreenGL::PixelOf(world, list.Projection * list.View);
    }

    Engine::Bitmap Shoot(const glm::vec3& eye, const glm::vec3& target) {
        GameObject& camera = GameObject::Create("Camera");
        camera.GetTransform().LocalPosition = eye;
        camera.GetTransform().LocalRotation = glm::quatLookAtLH(glm::normalize(target - eye), glm::vec3(0, 1, 0));
        camera.AddComponent<Engine::Camera>().FieldOfView = 60.0f;
        Renderer->BeginFrame(Size, {0, 0, 0, 1});
        App->Tick(1.0f / 60.0f);
        Engine::Bitmap shot = Renderer->Screenshot();
        Renderer->EndFrame();
        GameObject::Destroy(camera);
        App->Tick(1.0f / 60.0f);
        return shot;
    }

    std::unique_ptr<Engine::Application> App;
    std::unique_ptr<Engine::SceneRenderer> Scene;
    EnvironmentConfig Config;
};

// How far a pixel is from the sky's colours between the horizon and straight up.
float FromSky(glm::u8vec4 pixel, const Engine::SkyGradient& sky) {
    float nearest = 1e9f;
    for (float t = 0; t <= 1.0f; t += 0.05f) {
        const glm::vec3 colour = glm::mix(sky.Horizon, sky.Top, t) * 255.0f;
        nearest = std::min(nearest, glm::length(glm::vec3(pixel) - colour));
    }
    return nearest;
}

// The floors as they will show once textures are drawn: the material's colour times its texture,
// each repeated twice each way, the rooms' floor beside the patterns' terrain.
Engine::Bitmap FloorSwatches(const EnvironmentConfig& config) {
    const auto& floors = {config.MainFloor, config.TerrainFloor};
    constexpr int TILE = 128;
    Engine::Bitmap swatch(TILE * 4, TILE * 2);
    int column = 0;
    for (const auto& floor : floors) {
        const Engine::Bitmap& pixels = floor->MainTexture->Pixels();
        for (int y = 0; y < TILE * 2; ++y) {
            for (int x = 0; x < TILE * 2; ++x) {
                const glm::vec4 texel = glm::vec4(pixels.Pixel(x * pixels.Width() / TILE % pixels.Width(),
                                                               y * pixels.Height() / TILE % pixels.Height())) / 255.0f;
                swatch.SetPixel(column + x, y, Engine::Bitmap::ToBytes(texel * floor->Colour));
            }
        }
        column += TILE * 2;
    }
    return swatch;
}

TEST_P(ThemeShowcase, ShowsTheThemesRoomsPatternsAndSky) {
    BuildShowcase();
    const std::string name(*Engine::EnumToName(GetParam()));
    // A little higher and farther than the battle's camera, to see the sides as well.
    const Engine::Bitmap start = Shoot({4, 17, -21}, {4, 0, 4});
    start.WritePng(TestSupport::ScreenshotFolder() / ("theme_" + name + ".png"));
    const Engine::Bitmap end = Shoot({50, 17, -21}, {50, 0, 4});
    end.WritePng(TestSupport::ScreenshotFolder() / ("theme_" + name + "_end.png"));
    FloorSwatches(Config).WritePng(TestSupport::ScreenshotFolder() / ("theme_" + name + "_floors.png"));

    // The corners of the top row show the theme's own sky.
    const float corner = std::min(FromSky(start.Pixel(2, 2), Config.SkyboxMaterial),
                                  FromSky(start.Pixel(start.Width() - 3, 2), Config.SkyboxMaterial));
    EXPECT_LT(corner, 40.0f) << "the sky is the theme's";
    // The corridor's middle shows the floor's own tint, lit by a white sun.
    const glm::vec3 floor = glm::vec3(start.Pixel(start.Width() / 2, start.Height() * 3 / 4));
    const glm::vec3 tint = glm::vec3(Config.MainFloor->Colour);
    EXPECT_GT(glm::dot(glm::normalize(floor), glm::normalize(tint)), 0.995f);
    EXPECT_GT(floor.x + floor.y + floor.z, 60.0f);
}

// The battle's camera, above and behind the character, sees it at the corridor's near ledge all
// along the rooms: nothing on the near side stands between.
TEST_P(ThemeShowcase, TheFollowCameraSeesTheCharacterAtTheNearLedge) {
    BuildShowcase();
    GameObject& character = GameObject::Create("Character");
    auto& body = character.AddComponent<Engine::MeshRenderer>();
    body.SetMesh(Engine::Mesh::Capsule(0.4f, 1.8f));
    auto marker = std::make_shared<Engine::Material>();
    marker->Colour = {0, 0, 0, 1};
    marker->EmissionColour = {1, 0, 1};
    body.SetMaterial(marker);
    // Never inside the safe room's field, at x = 10, which tints what stands in it.
    for (float x = -5.0f; x <= 56.0f; x += 4.0f) {
        const glm::vec3 at{x, 0.9f, -7.4f};
        character.GetTransform().LocalPosition = at;
        const Engine::Bitmap shot = Shoot(at + glm::vec3(0, 8.5f, -5.5f), at);
        const glm::ivec2 pixel = PixelOf(at);
        const glm::u8vec4 seen = shot.Pixel(pixel.x, pixel.y);
        EXPECT_TRUE(seen.x > 200 && seen.y < 60 && seen.z > 200) << "hidden at x = " << x;
        if (x == 27.0f) {
            const std::string name(*Engine::EnumToName(GetParam()));
            shot.WritePng(TestSupport::ScreenshotFolder() / ("theme_" + name + "_follow.png"));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Themes, ThemeShowcase, ::testing::ValuesIn(THEMES),
                         [](const auto& info) { return std::string(*Engine::EnumToName(info.param)); });

} // namespace

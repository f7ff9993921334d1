// One rendered battle frame at 1280×720 on the offscreen GL driver (a software renderer where
// there is no GPU), per quality level, beside a bare frame (clear and present only) in the same
// run. A synthetic battle: a corridor of rooms with floors, walls, doorways and pillars, a
// character built from primitives, fifty enemy-sized bodies, a dust effect, a sun and a sky.
// Each level writes its last frame to battle_frame_<level>.png beside this program. The same
// battle with its floors, walls and pillars textured (pictures drawn at start-up, each renderer
// repeating its own way) is drawn beside it, with its ratio to the plain frame of the same run.
#include "BuildPaths.h"
#include "engine/App/Application.h"
#include "engine/Core/Log.h"
#include "engine/Core/Time.h"
#include "engine/Platform/QualitySettings.h"
#include "engine/Platform/Window.h"
#include "engine/Render/Camera.h"
#include "engine/Render/DirectionalLight.h"
#include "engine/Render/GLRenderer.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/ParticleSystem.h"
#include "engine/Render/SceneRenderer.h"
#include "engine/Render/Sky.h"
#include "engine/Render/Texture.h"
#include "engine/Scene/GameObject.h"

#include "bench/AllocationCounterOperators.h"
#include "bench/OffscreenGL.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <glm/gtc/quaternion.hpp>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>


namespace {

using namespace Engine;
using Clock = std::chrono::steady_clock;

constexpr float FRAME = 1.0f / 60.0f;
constexpr int ROOMS = 6;
constexpr float ROOM_WIDTH = 16, ROOM_LENGTH = 20, WALL_HEIGHT = 3;
constexpr int ENEMIES = 50;

std::shared_ptr<Material> Colour(glm::vec3 rgb, glm::vec3 emission = glm::vec3(0.0f)) {
    auto material = std::make_shared<Material>();
    material->Colour = glm::vec4(rgb, 1.0f);
    material->EmissionColour = emission;
    return material;
}

// A 64 × 64 picture of `rows` courses of blocks, each block's shade varied, with dark joints.
std::shared_ptr<const Texture> Blocks(int rows, int columns) {
    constexpr int SIZE = 64;
    Bitmap pixels(SIZE, SIZE);
    for (int y = 0; y < SIZE; ++y) {
        const int row = y * rows / SIZE;
        const int shift = (row % 2) * SIZE / columns / 2;
        for (int x = 0; x < SIZE; ++x) {
            const int column = ((x + shift) % SIZE) * columns / SIZE;
            const bool joint = (y * rows) % SIZE < rows || (((x + shift) % SIZE) * columns) % SIZE < columns;
            const auto shade = static_cast<std::uint8_t>(joint ? 110 : 200 + ((row * 7 + column * 13) % 5) * 11);
            pixels.SetPixel(x, y, {shade, shade, shade, 255});
        }
    }
    return std::make_shared<Texture>(std::move(pixels));
}

// A material whose colour is multiplied by `texture` (none: plain).
std::shared_ptr<Material> Surface(glm::vec3 rgb, std::shared_ptr<const Texture> texture) {
    auto material = Colour(rgb);
    material->MainTexture = std::move(texture);
    return material;
}

GameObject& Part(const std::string& name, Transform* parent, std::shared_ptr<const Mesh> mesh,
                 std::shared_ptr<Material> material, glm::vec3 position, glm::vec2 repeat = glm::vec2(1.0f)) {
    GameObject& object = GameObject::Create(name, parent);
    object.GetTransform().LocalPosition = position;
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.SetMesh(std::move(mesh));
    renderer.SetMaterial(std::move(material));
    renderer.MainTextureScale = repeat;
    return object;
}

// Returns the character's root. Textured, the floors repeat their tiles every 4 units and the
// walls their blocks every 2.
GameObject& BuildBattle(bool textured = false) {
    auto floor = Surface({0.55f, 0.5f, 0.45f}, textured ? Blocks(4, 4) : nullptr);
    auto wall = Surface({0.42f, 0.45f, 0.55f}, textured ? Blocks(8, 4) : nullptr);
    auto pillar = Surface({0.6f, 0.58f, 0.5f}, textured ? Blocks(8, 2) : nullptr);
    const glm::vec2 floorRepeat = textured ? glm::vec2(ROOM_WIDTH, ROOM_LENGTH) / 4.0f : glm::vec2(1.0f);
    const glm::vec2 sideRepeat = textured ? glm::vec2(ROOM_LENGTH, WALL_HEIGHT) / 2.0f : glm::vec2(1.0f);
    const glm::vec2 endRepeat = textured ? glm::vec2((ROOM_WIDTH - 3) / 2, WALL_HEIGHT) / 2.0f : glm::vec2(1.0f);
    auto floorMesh = Mesh::Box({ROOM_WIDTH, 0.2f, ROOM_LENGTH});
    auto sideWall = Mesh::Box({0.5f, WALL_HEIGHT, ROOM_LENGTH});
    auto endWall = Mesh::Box({(ROOM_WIDTH - 3) / 2, WALL_HEIGHT, 0.5f});
    auto column = Mesh::Cylinder(0.5f, WALL_HEIGHT, 16);
    for (int room = 0; room < ROOMS; ++room) {
        GameObject& root = GameObject::Create("Room" + std::to_string(room));
        root.GetTransform().LocalPosition = {0, 0, room * ROOM_LENGTH};
        Transform* at = &root.GetTransform();
        Part("Floor", at, floorMesh, floor, {0, -0.1f, 0}, floorRepeat);
        Part("WallLeft", at, sideWall, wall, {-ROOM_WIDTH / 2, WALL_HEIGHT / 2, 0}, sideRepeat);
        Part("WallRight", at, sideWall, wall, {ROOM_WIDTH / 2, WALL_HEIGHT / 2, 0}, sideRepeat);
        // The doorway: a gap of 3 in the middle of the far wall.
        const float doorSide = (ROOM_WIDTH - 3) / 4 + 1.5f;
        Part("DoorLeft", at, endWall, wall, {-doorSide, WALL_HEIGHT / 2, ROOM_LENGTH / 2}, endRepeat);
        Part("DoorRight", at, endWall, wall, {doorSide, WALL_HEIGHT / 2, ROOM_LENGTH / 2}, endRepeat);
        for (float x : {-4.0f, 4.0f})
            for (float z : {-5.0f, 5.0f}) Part("Pillar", at, column, pillar, {x, WALL_HEIGHT / 2, z});
    }

    // The character: a robe, a head, a pointed hat and a staff with a glowing tip.
    GameObject& character = GameObject::Create("Character");
    character.GetTransform().LocalPosition = {0, 0, 12};
    Transform* body = &character.GetTransform();
    Part("Robe", body, Mesh::Cone(0.5f, 1.3f, 20), Colour({0.25f, 0.3f, 0.8f}), {0, 0.65f, 0});
    Part("Head", body, Mesh::Sphere(0.28f, 16), Colour({0.95f, 0.8f, 0.65f}), {0, 1.5f, 0});
    Part("Hat", body, Mesh::Cone(0.35f, 0.7f, 16), Colour({0.2f, 0.22f, 0.6f}), {0, 1.95f, 0});
    Part("Staff", body, Mesh::Cylinder(0.04f, 1.8f, 8), Colour({0.45f, 0.3f, 0.15f}), {0.45f, 0.9f, 0.1f});
    Part("Orb", body, Mesh::Sphere(0.1f, 12), Colour({0.3f, 0.8f, 1.0f}, {0.2f, 0.6f, 0.9f}), {0.45f, 1.85f, 0.1f});
    auto& dust = character.AddComponent<ParticleSystem>();
    dust.RatePerSecond = 60;
    dust.Lifetime = 0.8f;
    dust.StartSpeed = 1.2f;
    dust.StartSize = 0.25f;
    dust.EndSize = 0.5f;
    dust.SpreadAngle = 60;
    dust.ColourStart = {0.8f, 0.75f, 0.65f, 0.7f};
    dust.ColourEnd = {0.8f, 0.75f, 0.65f, 0.0f};

    // Enemies: a capsule body and two eyes each, spread over the rooms ahead.
    auto enemyBody = Mesh::Capsule(0.45f, 1.6f, 16);
    auto eye = Mesh::Sphere(0.09f, 8);
    auto eyeMaterial = Colour({1, 1, 0.8f}, {0.6f, 0.6f, 0.3f});
    for (int i = 0; i < ENEMIES; ++i) {
        const float x = -6.0f + static_cast<float>((i * 7) % 13);
        const float z = 18.0f + static_cast<float>(i) * 1.7f;
        GameObject& enemy =
            Part("Enemy", nullptr, enemyBody, Colour({0.4f + 0.1f * (i % 4), 0.7f - 0.1f * (i % 3), 0.3f}), {x, 0.8f, z});
        Part("EyeLeft", &enemy.GetTransform(), eye, eyeMaterial, {-0.15f, 0.35f, -0.4f});
        Part("EyeRight", &enemy.GetTransform(), eye, eyeMaterial, {0.15f, 0.35f, -0.4f});
    }

    GameObject& sun = GameObject::Create("Sun");
    sun.GetTransform().LocalRotation = glm::quatLookAtLH(glm::normalize(glm::vec3(-0.5f, -1.0f, 0.7f)), glm::vec3(0, 1, 0));
    sun.AddComponent<DirectionalLight>();
    Sky& sky = GameObject::Create("Sky").AddComponent<Sky>();
    sky.Top = {0.25f, 0.42f, 0.75f};

    // The follow camera's view: behind and above the character, looking at it.
    GameObject& camera = GameObject::Create("Camera");
    const glm::vec3 target = character.GetTransform().LocalPosition + glm::vec3(0, 1, 0);
    const glm::vec3 eyeAt = target + glm::vec3(0, 9, -8);
    camera.GetTransform().LocalPosition = eyeAt;
    camera.GetTransform().LocalRotation = glm::quatLookAtLH(glm::normalize(target - eyeAt), glm::vec3(0, 1, 0));
    camera.AddComponent<Camera>().FieldOfView = 55;
    return character;
}

// The scene pass, counting the heap allocations it makes while it gathers and draws.
class CountingSceneRenderer : public SceneRenderer {
public:
    using SceneRenderer::SceneRenderer;
    void OnDraw() override {
        AllocationCounter::Scope count;
        SceneRenderer::OnDraw();
        Allocations += count.Count();
    }
    long Allocations = 0;
};

double Milliseconds(Clock::duration duration) { return std::chrono::duration<double, std::milli>(duration).count(); }

// The plain frame per level, for the textured one's ratio (when both run).
std::map<int, double>& PlainFrameMs() {
    static std::map<int, double> plain;
    return plain;
}

void RunBattleFrame(benchmark::State& state, bool textured) {
    BenchSupport::OffscreenGL& gl = BenchSupport::Offscreen();
    if (!gl.Renderer) {
        state.SkipWithError("no OpenGL context (set SDL_VIDEODRIVER=offscreen)");
        return;
    }
    const int level = static_cast<int>(state.range(0));
    QualitySettings::SetQualityLevel(level);
    GLRenderer& renderer = *gl.Renderer;
    const glm::ivec2 size = gl.TheWindow->DrawableSize();
    auto app = std::make_unique<Application>();
    CountingSceneRenderer scene(renderer);
    app->AddSystem(scene);
    GameObject& character = BuildBattle(textured);

    // The character walks on, as in a battle; the camera stays.
    auto frame = [&](bool keep) {
        character.GetTransform().LocalPosition.x = 2.0f * std::sin(static_cast<float>(Time::FrameCount()) * 0.05f);
        renderer.BeginFrame(size, {0, 0, 0, 1});
        app->Tick(FRAME);
        glFinish();
        if (keep) {
            const std::string name = std::string(textured ? "battle_frame_textured_" : "battle_frame_") + std::to_string(level) + ".png";
            renderer.Screenshot().WritePng(std::filesystem::path(SPELLWAY_BENCH_FOLDER) / name);
        }
        renderer.EndFrame();
    };
    for (int i = 0; i < 60; ++i) frame(false);  // uploads, shadow map, particles up to their steady count

    const double bare = BenchSupport::BareFrameMs(renderer, size);
    scene.Allocations = 0;
    long frames = 0;
    Clock::duration spent{};
    long allocations = 0;
    for (auto _ : state) {
        AllocationCounter::Scope count;
        const auto start = Clock::now();
        frame(false);
        spent += Clock::now() - start;
        allocations += count.Count();
        ++frames;
    }
    frame(true);
    const double frameMs = frames ? Milliseconds(spent) / static_cast<double>(frames) : 0.0;
    state.counters["frame_ms"] = frameMs;
    state.counters["bare_ms"] = bare;
    state.counters["ratio_to_bare"] = bare > 0 ? frameMs / bare : 0.0;
    state.counters["fps"] = frameMs > 0 ? 1000.0 / frameMs : 0.0;
    if (!textured) PlainFrameMs()[level] = frameMs;
    const auto plain = PlainFrameMs().find(level);
    if (textured && plain != PlainFrameMs().end() && plain->second > 0) state.counters["ratio_to_plain"] = frameMs / plain->second;
    state.counters["draws"] = static_cast<double>(renderer.LastSceneDraws());
    state.counters["particles"] = static_cast<double>(scene.LastList().Particles.size());
    // The whole frame's count includes the loop's own and the renderer's (the GL driver's mallocs
    // are not counted; only the program's operator new).
    state.counters["frame_allocs_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0.0;
    state.counters["scene_pass_allocs_per_frame"] = frames ? static_cast<double>(scene.Allocations) / frames : 0.0;
    state.SetLabel(QualitySettings::Names().at(static_cast<std::size_t>(level)));

    app->RemoveSystem(scene);
    app.reset();
    QualitySettings::Reset();
}
void BM_BattleFrame(benchmark::State& state) { RunBattleFrame(state, false); }
BENCHMARK(BM_BattleFrame)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_TexturedBattleFrame(benchmark::State& state) { RunBattleFrame(state, true); }
BENCHMARK(BM_TexturedBattleFrame)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

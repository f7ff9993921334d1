// Cost of a battle's animation work in one frame: characters posed by their animator from the
// content's clips, and the camera rig following one of them. Besides the time, it counts the heap
// allocations of a steady frame with that work and of the same frame without it: the difference
// is what the animators and the rig allocate, which should be nothing.
#include "Content/ContentFiles.h"

#include "engine/Animation/AnimationJson.h"
#include "engine/Animation/Animator.h"
#include "engine/App/Application.h"
#include "engine/CameraRig/CameraBrain.h"
#include "engine/CameraRig/FollowCamera.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Scene/GameObject.h"

#include "bench/AllocationCounterOperators.h"

#include <benchmark/benchmark.h>

namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr int STEADY_FRAMES = 120;

void BuildCharacter(const Engine::AnimatorController& controller, int index) {
    auto& character = Engine::GameObject::Create("Character");
    character.GetTransform().LocalPosition = glm::vec3(static_cast<float>(index), 0, 0);
    auto& model = Engine::GameObject::Create("Model", &character.GetTransform());
    Engine::GameObject::Create("Body", &model.GetTransform()).AddComponent<Engine::MeshRenderer>();
    Engine::GameObject::Create("Head", &model.GetTransform()).AddComponent<Engine::MeshRenderer>();
    auto& animator = character.AddComponent<Engine::Animator>();
    animator.SetController(controller);
    animator.SetBool("IsMoving", index % 2 == 0);
}

long AllocationsPerFrame(Engine::Application& app) {
    AllocationCounter::Scope count;
    for (int i = 0; i < STEADY_FRAMES; ++i) app.Tick(FRAME);
    return count.Count() / STEADY_FRAMES;
}

void BM_AnimatedCharactersAndCameraRig(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    auto controller = Engine::AnimationJson::ReadController(
        Content::ContentFiles::ReadJson(Content::ContentFiles::Path("animation/character.json")));

    Engine::Application app;
    app.TickFor(0.5f, FRAME);
    long bare = AllocationsPerFrame(app);

    for (int i = 0; i < count; ++i) BuildCharacter(controller, i);
    auto& follow = Engine::GameObject::Create("FollowCamera").AddComponent<Engine::FollowCamera>();
    follow.SetFollow(&Engine::GameObject::Find("Character")->GetTransform());
    follow.SetLookAt(follow.Follow());
    Engine::GameObject::Create("MainCamera").AddComponent<Engine::CameraBrain>();
    app.TickFor(0.5f, FRAME);
    long animated = AllocationsPerFrame(app);

    for (auto _ : state) app.Tick(FRAME);
    state.counters["characters"] = count;
    state.counters["allocs_bare_frame"] = static_cast<double>(bare);
    state.counters["allocs_animated_frame"] = static_cast<double>(animated);
}
BENCHMARK(BM_AnimatedCharactersAndCameraRig)->Arg(1)->Arg(50)->Arg(200);

} // namespace

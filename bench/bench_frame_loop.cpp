// Cost of one frame of the loop under the loads a battle puts on it: many routines waiting on
// the shared runner, and many objects with an Update.
#include "Services/Coroutines/CoroutineServices.h"

#include "engine/App/Application.h"
#include "engine/Scene/GameObject.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int COUNT = 1000;
constexpr float FRAME = 1.0f / 60.0f;

Engine::Routine WaitForever() {
    // Far beyond any run of the benchmark, so every frame only checks the wait.
    co_await Engine::WaitForSeconds{1e9f};
}

struct Ticker : Engine::Component {
    int Frames = 0;

protected:
    void Update() override { ++Frames; }
};

void BM_FrameWithWaitingRoutines(benchmark::State& state) {
    Engine::Application app;
    auto& context = Engine::GameObject::Create("ProjectContext");
    Engine::GameObject::DontDestroyOnLoad(context);
    auto& runner = context.AddComponent<Services::Coroutines::CoroutineServices>();
    for (int i = 0; i < COUNT; ++i) runner.StartRoutine(WaitForever());
    app.Tick(FRAME);
    for (auto _ : state) app.Tick(FRAME);
    state.counters["routines"] = static_cast<double>(app.Routines().Count());
}
BENCHMARK(BM_FrameWithWaitingRoutines);

void BM_FrameWithUpdatingObjects(benchmark::State& state) {
    Engine::Application app;
    for (int i = 0; i < COUNT; ++i) Engine::GameObject::Create("Enemy").AddComponent<Ticker>();
    app.Tick(FRAME);
    for (auto _ : state) app.Tick(FRAME);
    state.counters["objects"] = COUNT;
}
BENCHMARK(BM_FrameWithUpdatingObjects);

} // namespace

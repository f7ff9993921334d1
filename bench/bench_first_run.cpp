// The first run as a new player gets it: the real start-up over an empty data folder, which
// starts the tutorial and loads the first-run battle in mode Tutorial, the character walked into
// the first zone, where the Tutorial popup shows the deactivation step (the advisor, the hand and
// the spotlight over the deactivation button). BM_FirstRunStepFrame: a steady frame with the step
// shown beside the same battle once the popup is closed, in one run, each frame drawn whole at
// 1280×720 on the offscreen GL driver at the lowest quality: logic and physics, the scene, the
// UI's draw data and its draw. Counters: the two frames' times, their ratio
// ("step_to_closed") and the heap allocations per frame of both, which must read 0. The last
// frame of each is kept as first_run_<step|closed>.png beside this program.
#include "BuildPaths.h"

#include "Content/SceneContent.h"
#include "GameRuntime.h"
#include "Installers/ProjectContext.h"
#include "UI/Managers/IUIManager.h"
#include "UI/Popups/IPopupsManager.h"
#include "UI/Popups/Variables/Tutorial/TutorialPopup.h"

#include "bench/AllocationCounterOperators.h"
#include "bench/OffscreenGL.h"
#include "engine/App/Application.h"
#include "engine/Core/Log.h"
#include "engine/Input/Input.h"
#include "engine/Platform/QualitySettings.h"
#include "engine/Platform/ScopedPlatformSandbox.h"
#include "engine/Render/GLRenderer.h"
#include "engine/Render/SceneRenderer.h"
#include "engine/Render/SpriteTextures.h"
#include "engine/UI/Screen.h"
#include "engine/UI/UIRenderer.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
using UI::Popups::PopupTypes;
using UI::Popups::Variables::Tutorial::TutorialPopup;
using UI::Popups::Variables::Tutorial::TutorialPopupStepType;

constexpr float FRAME = 1.0f / 60.0f;

double Milliseconds(Clock::duration duration) { return std::chrono::duration<double, std::milli>(duration).count(); }

// A new player's game on the bench's window: nothing stored, so the start-up plays the first run.
class FirstRun {
public:
    FirstRun(Engine::GLRenderer& renderer, glm::ivec2 size) : _renderer(renderer), _size(size), _scene(renderer) {
        Engine::Screen::SetSize(size.x, size.y);
        Engine::Input::Reset();
    }
    ~FirstRun() {
        _app.RemoveSystem(_scene);
        _sprites.Release(_ui.Sprites(), _renderer);
        Engine::Input::Reset();
    }

    // Start-up, the battle, then the joystick held forward into the first zone and let go.
    bool ReachTheFirstZone() {
        _game.Start();
        if (!TickUntil([&] { return SceneIs(Content::SceneContent::GAME_PLAY) && !Popups().GetPopup(PopupTypes::Loading); }))
            return false;
        if (!TickUntil([&] { return Step() == TutorialPopupStepType::Joystick; })) return false;
        Engine::Input::SetAxis("Horizontal", 1);
        const bool reached = TickUntil([&] { return Step() == TutorialPopupStepType::DeactivateSpell; });
        Engine::Input::SetAxis("Horizontal", 0);
        _app.AddSystem(_scene, {Engine::FramePhase::Draw});
        return reached;
    }

    // One whole frame, drawn and finished; kept as `keep` beside the program when named.
    void Frame(const std::string& keep = {}) {
        _renderer.BeginFrame(_size, {0, 0, 0, 1});
        _app.Tick(FRAME);
        _renderer.UploadFontAtlas(Engine::UIRenderer::FontAtlas());
        _sprites.Sync(_ui.Sprites(), _renderer);
        _renderer.DrawUI(_ui.BuildDrawData(_size.x, _size.y));
        glFinish();
        if (!keep.empty()) _renderer.Screenshot().WritePng(std::filesystem::path(SPELLWAY_BENCH_FOLDER) / keep);
        _renderer.EndFrame();
    }

    UI::Popups::IPopupsManager& Popups() {
        return Installers::ProjectContext::Instance()->Container().Resolve<UI::Managers::IUIManager>().PopupsManager();
    }
    TutorialPopup* Popup() { return dynamic_cast<TutorialPopup*>(Popups().GetPopup(PopupTypes::Tutorial)); }
    TutorialPopupStepType Step() {
        TutorialPopup* popup = Installers::ProjectContext::Instance() ? Popup() : nullptr;
        const auto* step = popup ? popup->CurrentStep() : nullptr;
        return step ? step->StepType : TutorialPopupStepType::None;
    }

private:
    bool SceneIs(const char* name) { return _app.Scenes().ActiveScene().Name() == name; }
    // Undrawn frames until `done`, for at most 20 s of game time.
    bool TickUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 1200 && !done(); ++i) _app.Tick(FRAME);
        return done();
    }

    Engine::ScopedPlatformSandbox _sandbox;
    Engine::ScopedLogCapture _log;
    Engine::GLRenderer& _renderer;
    const glm::ivec2 _size;
    Engine::SceneRenderer _scene;
    Engine::UIRenderer _ui;
    Engine::SpriteTextures _sprites;
    Engine::Application _app;
    GameRuntime _game{_app, false};
};

// Timed frames with their allocations, counted around the frame alone.
struct Frames {
    long Count = 0;
    long Allocations = 0;
    Clock::duration Spent{};

    void Add(FirstRun& run) {
        const auto start = Clock::now();
        {
            AllocationCounter::Scope count;
            run.Frame();
            Allocations += count.Count();
        }
        Spent += Clock::now() - start;
        ++Count;
    }
    double MsPerFrame() const { return Count ? Milliseconds(Spent) / static_cast<double>(Count) : 0.0; }
    double AllocationsPerFrame() const { return Count ? static_cast<double>(Allocations) / static_cast<double>(Count) : 0.0; }
};

void BM_FirstRunStepFrame(benchmark::State& state) {
    BenchSupport::OffscreenGL& gl = BenchSupport::Offscreen();
    if (!gl.Renderer) {
        state.SkipWithError("no OpenGL context (set SDL_VIDEODRIVER=offscreen)");
        return;
    }
    Engine::QualitySettings::SetQualityLevel(0);
    {
        FirstRun run(*gl.Renderer, gl.TheWindow->DrawableSize());
        if (!run.ReachTheFirstZone()) {
            state.SkipWithError("the first run's first zone was not reached");
            Engine::QualitySettings::Reset();
            return;
        }
        // Uploads, the shadow map, the popup's pieces in place.
        for (int i = 0; i < 60; ++i) run.Frame();
        Frames step;
        for (auto _ : state) step.Add(run);
        const bool stepStillShown = run.Step() == TutorialPopupStepType::DeactivateSpell;
        run.Frame("first_run_step.png");

        // The same battle with the popup closed, after its closing has played out.
        run.Popups().HidePopup(PopupTypes::Tutorial);
        for (int i = 0; i < 60; ++i) run.Frame();
        const bool closed = run.Popups().GetPopup(PopupTypes::Tutorial) == nullptr;
        Frames without;
        for (long i = 0; i < step.Count; ++i) without.Add(run);
        run.Frame("first_run_closed.png");

        if (!stepStillShown || !closed) state.SkipWithError("the step did not stay shown, or the popup did not close");
        state.counters["step_ms"] = step.MsPerFrame();
        state.counters["closed_ms"] = without.MsPerFrame();
        state.counters["step_to_closed"] = without.MsPerFrame() > 0 ? step.MsPerFrame() / without.MsPerFrame() : 0.0;
        state.counters["allocations_per_frame"] = step.AllocationsPerFrame();
        state.counters["closed_allocations_per_frame"] = without.AllocationsPerFrame();
    }
    Engine::QualitySettings::Reset();
}
BENCHMARK(BM_FirstRunStepFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace

// The whole desktop frame, as the program runs it on a window (SDL's offscreen driver): the
// window's events, the loop's tick, the scene's and the UI's drawing and the buffer swap. A
// steady menu frame and a steady battle frame must make no heap allocation of the game's own
// (neither a `new` nor a growth of the UI's draw lists through ImGui's allocator) and send no UI
// vertices to GL when none changed. What the GL driver allocates inside itself goes through
// neither allocator and is not counted here.
#include "BattleCorridor.h"
#include "UI/Screens/IScreensManager.h"

#include "bench/AllocationCounter.h"
#include "engine/Desktop/DesktopHost.h"
#include "engine/Core/FrameSystem.h"
#include "engine/Core/Clock.h"

#include <imgui.h>

#include <cstdlib>
#include <optional>
#include <vector>

namespace {

// ImGui's draw lists grow through its own allocator, not `new`: counted the same way.
class CountedImGuiAllocations {
public:
    CountedImGuiAllocations() {
        ImGui::GetAllocatorFunctions(&_alloc, &_free, &_user);
        ImGui::SetAllocatorFunctions(
            [](std::size_t size, void*) -> void* {
                AllocationCounter::Note();
                return std::malloc(size);
            },
            [](void* memory, void*) { std::free(memory); });
    }
    ~CountedImGuiAllocations() { ImGui::SetAllocatorFunctions(_alloc, _free, _user); }

private:
    ImGuiMemAllocFunc _alloc = nullptr;
    ImGuiMemFreeFunc _free = nullptr;
    void* _user = nullptr;
};

// Reads the open count and the UI bytes sent to GL at the start of each frame's Update, so that
// the difference between two readings is whole frames, the host's part included.
class FrameSampler : public Engine::IFrameSystem {
public:
    struct Sample {
        long Allocations = 0;
        std::size_t UploadedUIBytes = 0;
    };

    FrameSampler(const AllocationCounter::Scope& scope, const Engine::GLRenderer& renderer, int frames)
        : _scope(scope), _renderer(renderer) {
        _samples.reserve(frames);
    }
    void OnUpdate() override {
        if (_samples.size() < _samples.capacity()) _samples.push_back({_scope.Count(), _renderer.UploadedUIBytes()});
    }
    // What frames [from, to) did.
    Sample Between(std::size_t from, std::size_t to) const {
        return {_samples.at(to).Allocations - _samples.at(from).Allocations,
                _samples.at(to).UploadedUIBytes - _samples.at(from).UploadedUIBytes};
    }

private:
    const AllocationCounter::Scope& _scope;
    const Engine::GLRenderer& _renderer;
    std::vector<Sample> _samples;
};

constexpr int WARM_UP_FRAMES = 180;
constexpr int COUNTED_FRAMES = 120;

class SteadyDesktopFrame : public Scenarios::BattleCorridor {
protected:
    // The battle is opened by the tests that want it.
    void SetUp() override {}

    // Runs the program's frames on an offscreen window (paced on a manual clock, so no frame
    // waits) and returns what the counted ones did; nothing without a window.
    std::optional<FrameSampler::Sample> CountDesktopFrames() {
        Engine::DesktopOptions options;
        options.QuitAfterFrames = WARM_UP_FRAMES + COUNTED_FRAMES + 1;
        Engine::DesktopHost host(options);
        Engine::ManualClock clock;
        host.SetClock(&clock);
        if (!host.Open()) return std::nullopt;
        CountedImGuiAllocations imgui;
        AllocationCounter::Scope count;
        FrameSampler sampler(count, host.Renderer(), WARM_UP_FRAMES + COUNTED_FRAMES + 1);
        App.AddSystem(sampler, {Engine::FramePhase::Update});
        host.Run(App);
        App.RemoveSystem(sampler);
        return sampler.Between(WARM_UP_FRAMES, WARM_UP_FRAMES + COUNTED_FRAMES);
    }
};

TEST_F(SteadyDesktopFrame, MenuMakesNoHeapAllocationOfTheGames) {
    Game.Start();
    ASSERT_TRUE(RunUntil([&] { return App.Scenes().ActiveScene().Name() == "MainMenu" && !Loading(); }));
    const auto frames = CountDesktopFrames();
    if (!frames) GTEST_SKIP() << "no window here";
    EXPECT_EQ(frames->Allocations, 0) << "heap allocations in " << COUNTED_FRAMES << " steady desktop menu frames";
    EXPECT_EQ(frames->UploadedUIBytes, 0u) << "UI bytes sent again though the menu did not change";
}

TEST_F(SteadyDesktopFrame, BattleMakesNoHeapAllocationOfTheGames) {
    // As a player gets there: the campaign map first, kept hidden on the back stack in battle.
    OpenThroughMenu([](Engine::Container& project) {
        project.Resolve<UI::Managers::IUIManager>().ScreensManager().ShowScreen(UI::Screens::ScreenTypes::GameModes, false);
    });
    ASSERT_TRUE(WalkTo(24));
    Hold({0.3f, 0.6f});  // across the room while the frames run
    const auto frames = CountDesktopFrames();
    if (!frames) GTEST_SKIP() << "no window here";
    EXPECT_EQ(frames->Allocations, 0) << "heap allocations in " << COUNTED_FRAMES << " steady desktop battle frames";
    // The level's progress bar and the stars' stopwatch bar move as the character walks: only
    // their few vertices go to GL again, never the whole HUD (a 20-byte vertex, four a quad).
    constexpr std::size_t MOVING_BARS_BYTES = 4 * 4 * sizeof(ImDrawVert);
    EXPECT_LE(frames->UploadedUIBytes, COUNTED_FRAMES * MOVING_BARS_BYTES)
        << "UI bytes sent again in " << COUNTED_FRAMES << " battle frames in which only bars moved";
}

} // namespace

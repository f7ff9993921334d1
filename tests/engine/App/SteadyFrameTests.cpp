// A frame in which nothing changes touches no heap memory, and each hook runs only where it is
// implemented.
#include "bench/AllocationCounter.h"
#include "engine/App/Application.h"
#include "engine/Core/Time.h"
#include "engine/Scene/GameObject.h"
#include "engine/Sound/AudioSource.h"
#include "engine/Sound/AudioSynthesizer.h"
#include "engine/Sound/AudioSystem.h"
#include "engine/Tween/TweenSystem.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "engine/UI/UIRenderer.h"
#include "engine/UI/UISystem.h"
#include "support/JoinedSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>
#include <vector>

using namespace Engine;

namespace {

constexpr float FRAME = 1.0f / 60.0f;

// Moves its object a little every frame and counts its fixed steps, as a controller would.
struct Mover : Component {
    int Updates = 0;
    int FixedUpdates = 0;
    void Update() override {
        ++Updates;
        GetTransform().LocalPosition += glm::vec3(0.01f, 0, 0);
    }
    void FixedUpdate() override { ++FixedUpdates; }
};

// Only a late update, through an intermediate base that implements none.
struct Quiet : Component {};
struct LateOnly : Quiet {
    int LateUpdates = 0;
    void LateUpdate() override { ++LateUpdates; }
};

Routine Forever() {
    while (true) co_await NextFrame{};
}

// A small scene: movers under a parent, a routine, a canvas with an image and a wrapped,
// coloured text, and a looping sound.
class SteadyFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        App.AddSystem(UI, {FramePhase::EndOfFrame});
        Transform& parent = GameObject::Create("Parent").GetTransform();
        for (int i = 0; i < 20; ++i) Movers.push_back(&GameObject::Create("Mover", &parent).AddComponent<Mover>());
        Late = &GameObject::Create("Late").AddComponent<LateOnly>();
        Movers.front()->StartRoutine(Forever());

        RectTransform& canvas = RectTransform::Create("Canvas");
        canvas.Owner().AddComponent<Canvas>();
        RectTransform& picture = RectTransform::Create("Picture", &canvas.Owner().GetTransform());
        picture.Owner().AddComponent<Image>().Color = {1.0f, 0.5f, 0.0f, 1.0f};
        RectTransform& label = RectTransform::Create("Label", &canvas.Owner().GetTransform());
        label.SizeDelta = {300, 200};
        label.Owner().AddComponent<Text>().Value =
            "A label long enough to wrap over <color=#FF0000>several</color> lines of the box";

        SynthPart tone;
        tone.Frequency = 440;
        tone.Duration = 0.5f;
        auto& source = GameObject::Create("Music").AddComponent<AudioSource>();
        source.Clip = AudioSynthesizer::Synthesize("Tone", SynthRecipe{{tone}});
        source.Loop = true;
        source.Play();
    }

    void TearDown() override {
        App.RemoveSystem(UI);
    }

    void Frame() {
        App.Tick(FRAME);
        Renderer.BuildDrawData(1280, 720);
    }

    Application App;
    UISystem UI;
    TestSupport::Joined<TweenSystem> Tweens{App};
    TestSupport::Joined<AudioSystem> Audio{App};
    UIRenderer Renderer;
    std::vector<Mover*> Movers;
    LateOnly* Late = nullptr;
};

TEST_F(SteadyFrameTest, AllocatesNothingOnTheHeap) {
    // The first frames start everything, fill the buffers and drop the hooks nobody implements.
    for (int i = 0; i < 5; ++i) Frame();
    {
        // The counter sees this thread's allocations.
        AllocationCounter::Scope check;
        // Called by name: clang may serve a new-expression whose object dies here from the stack.
        void* probe = ::operator new(sizeof(int));
        ::operator delete(probe);
        ASSERT_EQ(check.Count(), 1);
    }
    // The picture and the label are drawn.
    ASSERT_GT(Renderer.BuildDrawData(1280, 720)->TotalVtxCount, 4);
    AllocationCounter::Scope count;
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(count.Count(), 0) << "heap allocations in 60 steady frames";
}

TEST_F(SteadyFrameTest, CallsEachHookWhereItIsImplemented) {
    for (int i = 0; i < 6; ++i) Frame();
    EXPECT_EQ(Movers.front()->Updates, 6);
    EXPECT_EQ(Movers.back()->FixedUpdates, 5);
    EXPECT_EQ(Late->LateUpdates, 6);
    EXPECT_NEAR(Movers.back()->GetTransform().Position().x, 0.06f, 1e-5f);

    // A switched-off parent takes its children out of the passes until it is back.
    GameObject& parent = Movers.back()->GetTransform().Parent()->Owner();
    parent.SetActive(false);
    EXPECT_FALSE(Movers.back()->Owner().ActiveInHierarchy());
    Frame();
    EXPECT_EQ(Movers.back()->Updates, 6);
    parent.SetActive(true);
    EXPECT_TRUE(Movers.back()->Owner().ActiveInHierarchy());
    Frame();
    EXPECT_EQ(Movers.back()->Updates, 7);
}

// Records the phases it is called in.
struct PhaseRecorder : IFrameSystem {
    std::vector<std::string>* Calls = nullptr;
    std::string Id;
    void OnInput() override { Calls->push_back(Id + ".Input"); }
    void OnUpdate() override { Calls->push_back(Id + ".Update"); }
    void OnDraw() override { Calls->push_back(Id + ".Draw"); }
    void OnEndOfFrame() override { Calls->push_back(Id + ".EndOfFrame"); }
};

// Takes another system out of the loop from its draw hook.
struct Leaver : IFrameSystem {
    Application* App = nullptr;
    IFrameSystem* Other = nullptr;
    void OnDraw() override { App->RemoveSystem(*Other); }
};

TEST(FramePhaseTest, SystemsRunInThePhasesTheyJoinedInFrameOrder) {
    Application app;
    std::vector<std::string> calls;
    PhaseRecorder all, drawing;
    all.Calls = drawing.Calls = &calls;
    all.Id = "all";
    drawing.Id = "drawing";
    app.AddSystem(drawing, {FramePhase::Draw});
    app.AddSystem(all);
    EXPECT_TRUE(app.HasSystem(drawing, FramePhase::Draw));
    EXPECT_FALSE(app.HasSystem(drawing, FramePhase::Update));
    app.Tick(FRAME);
    EXPECT_EQ(calls, (std::vector<std::string>{"all.Input", "all.Update", "drawing.Draw", "all.Draw", "all.EndOfFrame"}));

    // One that leaves inside a phase is not called again, not even later in that phase.
    Leaver leaver;
    leaver.App = &app;
    leaver.Other = &all;
    app.RemoveSystem(drawing);
    app.RemoveSystem(all);
    app.AddSystem(leaver, {FramePhase::Draw});
    app.AddSystem(all);
    calls.clear();
    app.Tick(FRAME);
    EXPECT_EQ(calls, (std::vector<std::string>{"all.Input", "all.Update"}));
    app.RemoveSystem(leaver);
}

} // namespace

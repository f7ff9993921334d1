/*
 * Checks how coroutines started through a component behave: how far the start call runs them, in
 * which frame they resume, and what ends them. The routines write to vectors or flags owned by the
 * test, which then drives frames with App.Tick or App.TickFor and compares the record. They hold
 * references to that storage, not copies, so it has to outlive them.
 */
#include "engine/App/Application.h"
#include "engine/Core/Time.h"
#include "engine/Scene/GameObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Engine;

namespace {

struct Host : Component {};

class RoutineTest : public ::testing::Test {
protected:
    // Declared before App and so destroyed after it, because a routine still alive at teardown
    // holds a reference to this vector.
    std::vector<std::string> Steps;
    Application App;
    // Has to follow App: GameObject::Create throws when no application has set up a world.
    Host& Owner = GameObject::Create("Host").AddComponent<Host>();
};

Routine Counting(std::vector<std::string>& steps) {
    steps.push_back("first");
    co_await NextFrame{};
    steps.push_back("second");
    co_await WaitForSeconds{0.05f};
    steps.push_back("after wait");
}

// The start call runs the routine up to its first co_await. The first tick resumes it and begins
// the 0.05 s wait; two more ticks of 0.02 s make 0.04 s, which is too little, and the third makes
// 0.06 s and ends the wait.
TEST_F(RoutineTest, FirstStepRunsAtOnceThenOnePerFrame) {
    Owner.StartRoutine(Counting(Steps));
    EXPECT_EQ(Steps, (std::vector<std::string>{"first"}));
    App.Tick(0.02f);
    EXPECT_EQ(Steps.size(), 2u);
    App.Tick(0.02f);
    App.Tick(0.02f);
    EXPECT_EQ(Steps.size(), 2u);
    App.Tick(0.02f);
    EXPECT_EQ(Steps.back(), "after wait");
}

Routine ZeroWait(std::vector<std::string>& steps) {
    co_await WaitForSeconds{0};
    steps.push_back("done");
}

TEST_F(RoutineTest, ZeroSecondWaitStillYieldsAFrameAndScaledWaitsStopAtTimeScaleZero) {
    Owner.StartRoutine(ZeroWait(Steps));
    EXPECT_TRUE(Steps.empty());
    // Scaled time stands still from before the first tick. A wait of zero needs no time to pass,
    // so ZeroWait finishes, while Counting gets past NextFrame and then stays in its 0.05 s wait.
    Time::SetTimeScale(0);
    Owner.StartRoutine(Counting(Steps));
    App.TickFor(1.0f);
    EXPECT_EQ(Steps, (std::vector<std::string>{"first", "done", "second"}));
}

Routine Inner(std::vector<std::string>& steps) {
    steps.push_back("inner start");
    co_await NextFrame{};
    steps.push_back("inner end");
}

Routine Outer(std::vector<std::string>& steps) {
    // Awaiting a routine runs it to its own first suspension within the same call, so "inner
    // start" is recorded before any tick.
    co_await Inner(steps);
    steps.push_back("outer end");
}

TEST_F(RoutineTest, NestedRoutineRunsToEndBeforeCallerGoesOn) {
    Owner.StartRoutine(Outer(Steps));
    EXPECT_EQ(Steps, (std::vector<std::string>{"inner start"}));
    // One tick covers both the end of Inner and the rest of Outer; returning to the caller costs
    // no extra frame.
    App.Tick(0.02f);
    EXPECT_EQ(Steps, (std::vector<std::string>{"inner start", "inner end", "outer end"}));
}

// Takes a pointer because the handle has no value until StartRoutine returns. The first co_await
// gives the test time to assign it before it is read here.
Routine StopsItself(RoutineHandle* self, std::vector<std::string>& steps) {
    co_await NextFrame{};
    World::Current()->Routines().Stop(*self);
    steps.push_back("still runs to the next suspension");
    co_await NextFrame{};
    steps.push_back("never");
}

TEST_F(RoutineTest, StopFromInsideEndsIt) {
    RoutineHandle handle;
    handle = Owner.StartRoutine(StopsItself(&handle, Steps));
    App.TickFor(0.1f);
    EXPECT_EQ(Steps, (std::vector<std::string>{"still runs to the next suspension"}));
    EXPECT_FALSE(App.Routines().IsRunning(handle));
}

Routine Forever(std::vector<std::string>& steps) {
    while (true) {
        steps.push_back("tick");
        co_await NextFrame{};
    }
}

TEST_F(RoutineTest, RoutineEndsWhenItsObjectIsDeactivatedOrDestroyed) {
    RoutineHandle handle = Owner.StartRoutine(Forever(Steps));
    // Deactivation ends the routine inside this call, with no tick needed. Destruction further
    // down is checked after frames have run.
    Owner.Owner().SetActive(false);
    EXPECT_FALSE(App.Routines().IsRunning(handle));
    Owner.Owner().SetActive(true);
    handle = Owner.StartRoutine(Forever(Steps));
    GameObject::Destroy(Owner.Owner());
    App.Tick(0.02f);
    App.Tick(0.02f);
    EXPECT_FALSE(App.Routines().IsRunning(handle));
}

Routine Throws() {
    co_await NextFrame{};
    throw std::runtime_error("boom");
}

TEST_F(RoutineTest, ExceptionEndsOnlyThatRoutine) {
    ScopedLogCapture log;
    Owner.StartRoutine(Throws());
    // Shares its owner with the throwing routine, to show that the exception ends neither the
    // owner's other routines nor the frame loop. One entry comes from the start call, so five
    // entries mean at least four resumes.
    Owner.StartRoutine(Forever(Steps));
    App.TickFor(0.1f);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "boom"));
    EXPECT_GE(Steps.size(), 5u);
}

Routine Realtime(std::vector<std::string>& steps) {
    co_await WaitForSecondsRealtime{0.1f};
    steps.push_back("real");
}

TEST_F(RoutineTest, RealtimeWaitIgnoresTimeScale) {
    Time::SetTimeScale(0);
    Owner.StartRoutine(Realtime(Steps));
    // Ten frames of 0.02 s give twice the time the wait needs, leaving room for rounding.
    App.TickFor(0.2f, 0.02f);
    EXPECT_EQ(Steps, (std::vector<std::string>{"real"}));
}

// Routines started from a component's Update, as game code starts most of them.
enum class FirstWait { NextFrame, ZeroSeconds, ConditionAlreadyTrue };

Routine RecordsItsFrames(FirstWait wait, std::vector<long>& frames) {
    frames.push_back(Time::FrameCount());
    switch (wait) {
    case FirstWait::NextFrame: co_await NextFrame{}; break;
    case FirstWait::ZeroSeconds: co_await WaitForSeconds{0}; break;
    case FirstWait::ConditionAlreadyTrue: co_await WaitUntil{[] { return true; }}; break;
    }
    frames.push_back(Time::FrameCount());
}

struct StartsInUpdate : Component {
    FirstWait Wait = FirstWait::NextFrame;
    std::vector<long> Frames;
    void Update() override {
        // The routine records a frame before it first suspends, so Frames is filled by the time
        // StartRoutine returns and later updates start no second routine.
        if (Frames.empty()) StartRoutine(RecordsItsFrames(Wait, Frames));
    }
};

TEST_F(RoutineTest, ARoutineStartedInUpdateResumesInTheNextFrame) {
    for (FirstWait wait : {FirstWait::NextFrame, FirstWait::ZeroSeconds, FirstWait::ConditionAlreadyTrue}) {
        SCOPED_TRACE(static_cast<int>(wait));
        auto& starter = GameObject::Create("Starter").AddComponent<StartsInUpdate>();
        // Update first runs in the tick below, so the kind of wait can still be chosen after the
        // component is added.
        starter.Wait = wait;
        App.Tick(0.02f);
        ASSERT_EQ(starter.Frames.size(), 1u) << "the routines of the frame it started in are past";
        App.Tick(0.02f);
        ASSERT_EQ(starter.Frames.size(), 2u);
        EXPECT_EQ(starter.Frames[1], starter.Frames[0] + 1);
        GameObject::Destroy(starter.Owner());
        App.Tick(0.02f);
    }
}

// Sets its flag when the routine's frame is destroyed with it.
struct Local {
    explicit Local(bool& destroyed) : Destroyed(destroyed) {}
    ~Local() { Destroyed = true; }
    bool& Destroyed;
};

Routine HoldsLocals(bool& outerDestroyed, bool& innerDestroyed, RoutineHandle* self) {
    Local local(outerDestroyed);
    // The lambda captures nothing and gets its values as parameters, which a coroutine keeps in
    // its own frame across suspensions.
    co_await [](bool& destroyed, RoutineHandle* self) -> Routine {
        Local inner(destroyed);
        while (true) {
            co_await NextFrame{};
            // With a null self the loop goes on until something outside ends the routine.
            if (self) World::Current()->Routines().Stop(*self);
        }
    }(innerDestroyed, self);
}

TEST_F(RoutineTest, AnEndedRoutineDestroysItsLocalsAndThoseOfItsNestedRoutine) {
    struct Case {
        const char* Name;
        bool StopsItself;
        std::function<void(Host&, RoutineHandle)> End;
    };
    const std::vector<Case> cases{
        {"stopped by its handle", false, [](Host&, RoutineHandle handle) { World::Current()->Routines().Stop(handle); }},
        {"stopped from inside", true, [](Host&, RoutineHandle) {}},
        {"owner deactivated", false, [](Host& owner, RoutineHandle) { owner.Owner().SetActive(false); }},
        {"owner destroyed", false, [](Host& owner, RoutineHandle) { GameObject::Destroy(owner.Owner()); }},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.Name);
        Host& owner = GameObject::Create("Holder").AddComponent<Host>();
        bool outerDestroyed = false, innerDestroyed = false;
        RoutineHandle handle;
        // The flags and the handle are passed by reference or address, so they must stay in place
        // while the routine lives. The handle is assigned before the first tick, when the routine
        // may read it.
        handle = owner.StartRoutine(HoldsLocals(outerDestroyed, innerDestroyed, testCase.StopsItself ? &handle : nullptr));
        ASSERT_TRUE(App.Routines().IsRunning(handle));
        EXPECT_FALSE(outerDestroyed || innerDestroyed);
        testCase.End(owner, handle);
        App.Tick(0.02f);
        App.Tick(0.02f);
        EXPECT_FALSE(App.Routines().IsRunning(handle));
        EXPECT_TRUE(outerDestroyed);
        EXPECT_TRUE(innerDestroyed);
        App.Tick(0.02f);
    }
}

} // namespace

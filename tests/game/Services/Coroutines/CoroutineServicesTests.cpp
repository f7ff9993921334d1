/*
 * Checks the service that runs coroutines on behalf of objects which may vanish or be inactive
 * themselves. The runner sits on an object kept across scene loads, and the tests count how often
 * a routine resumes while ticking the application by hand. They cover starting and stopping, a
 * scene switch, routines tied to the life of another object, and a runner that is itself inactive.
 */
#include "Services/Coroutines/CoroutineServices.h"

#include "engine/App/Application.h"
#include "engine/Core/Log.h"
#include "engine/Scene/GameObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace Engine;
using Services::Coroutines::CoroutineServices;
using Services::Coroutines::ICoroutineServices;

namespace {

// Lets a routine be anchored to a component as well as to a whole object.
struct Marker : Component {};

Routine CountFrames(int& steps) {
    for (;;) {
        ++steps;
        co_await NextFrame{};
    }
}

Routine CountAtEndOfFrame(int& steps) {
    for (;;) {
        ++steps;
        co_await EndOfFrame{};
    }
}

class CoroutineServicesTest : public ::testing::Test {
protected:
    Application App;
    // Declaration order matters here: the object needs the application to exist, and the runner
    // below is fetched from this object.
    GameObject& ProjectContext = MakeProjectContext();
    ICoroutineServices& Runner = *ProjectContext.GetComponent<CoroutineServices>();

    void SetUp() override {
        App.Scenes().Register("GamePlay", [](Scene&) { GameObject::Create("Battle"); });
    }

    static GameObject& MakeProjectContext() {
        GameObject& context = GameObject::Create("ProjectContext");
        // Without this the scene loads in the tests would take the runner away together with its
        // routines.
        GameObject::DontDestroyOnLoad(context);
        context.AddComponent<CoroutineServices>();
        return context;
    }
};

TEST_F(CoroutineServicesTest, FirstStepRunsAtOnceAndStopEndsTheRoutine) {
    int steps = 0;
    RoutineHandle handle = Runner.StartRoutine(CountFrames(steps));
    EXPECT_TRUE(handle);
    // The count is already 1 before any tick, since the routine runs up to its first wait inside
    // the start call; each tick then adds one.
    EXPECT_EQ(steps, 1);
    App.Tick(0.02f);
    EXPECT_EQ(steps, 2);

    Runner.StopRoutine(handle);
    App.Tick(0.02f);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(App.Routines().IsRunning(handle));
}

TEST_F(CoroutineServicesTest, StopRoutineWithNoHandleDoesNothing) {
    int steps = 0;
    RoutineHandle handle = Runner.StartRoutine(CountFrames(steps));
    ScopedLogCapture log;
    Runner.StopRoutine({});
    App.Tick(0.02f);
    EXPECT_TRUE(App.Routines().IsRunning(handle));
    EXPECT_EQ(steps, 2);
    EXPECT_TRUE(log->Entries.empty());
}

TEST_F(CoroutineServicesTest, RoutineOnTheRunnerSurvivesASceneSwitch) {
    int steps = 0;
    RoutineHandle handle = Runner.StartRoutine(CountFrames(steps));
    App.Scenes().LoadScene("GamePlay");
    auto load = App.Scenes().LoadSceneAsync("GamePlay");
    while (!load->IsDone()) App.Tick(0.02f);
    // Loading may take several ticks, and each can advance the routine, so the baseline is read
    // only after the load is done.
    int before = steps;
    App.Tick(0.02f);
    EXPECT_EQ(steps, before + 1);
    EXPECT_TRUE(App.Routines().IsRunning(handle));
}

TEST_F(CoroutineServicesTest, AnchoredRoutineEndsOnceItsObjectIsGoneButNotWhileItIsInactive) {
    struct Case {
        const char* How;
        std::function<void(GameObject&)> Remove;
    };
    Case cases[] = {
        {"destroyed", [](GameObject& target) { GameObject::Destroy(target); }},
        {"torn down with its scene", [](GameObject& target) { target.GetScene().GetWorld().Scenes().LoadScene("GamePlay"); }},
    };
    for (auto& c : cases) {
        GameObject& target = GameObject::Create("Enemy");
        int steps = 0, endSteps = 0;
        RoutineHandle handle = Runner.StartRoutine(CountFrames(steps), target);
        // This routine differs from the one above in both its wait and its anchor, so the
        // end-of-frame path and the component overload are tested by the same removal.
        Runner.StartRoutine(CountAtEndOfFrame(endSteps), target.AddComponent<Marker>());

        target.SetActive(false);
        App.Tick(0.02f);
        EXPECT_EQ(steps, 2) << "an inactive object (waiting in its pool) keeps its routine";
        EXPECT_EQ(endSteps, 2);

        c.Remove(target);
        App.Tick(0.02f);
        // The baseline is taken one tick after the removal, which leaves that frame free to
        // finish; only a step in the frame after it counts as a failure.
        int stepsOnceGone = steps, endStepsOnceGone = endSteps;
        App.Tick(0.02f);
        EXPECT_EQ(steps, stepsOnceGone) << c.How;
        EXPECT_EQ(endSteps, endStepsOnceGone) << c.How;
        EXPECT_FALSE(App.Routines().IsRunning(handle)) << c.How;
        // No handle was kept for the end-of-frame routine, so the total of zero is what shows that
        // it has gone too.
        EXPECT_EQ(App.Routines().Count(), 0u) << c.How;
    }
}

TEST_F(CoroutineServicesTest, InactiveRunnerStartsNothing) {
    ProjectContext.SetActive(false);
    int steps = 0;
    ScopedLogCapture log;
    EXPECT_FALSE(Runner.StartRoutine(CountFrames(steps)));
    // Zero steps means the routine was refused before its first step, which would otherwise run
    // inside the start call.
    EXPECT_EQ(steps, 0);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "routine runner is inactive"));
}

} // namespace

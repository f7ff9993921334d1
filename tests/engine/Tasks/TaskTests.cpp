/*
 * Checks how coroutines resume after delays, cancellation and completion sources. Tick and TickFor
 * move the clocks that delays wait on, while a completion source resumes its waiter without a
 * frame. Results leave the coroutines through references, so each variable is declared before the
 * task that writes it.
 */
#include "engine/App/Application.h"
#include "engine/Core/Time.h"
#include "engine/Tasks/CompletionSource.h"
#include "engine/Tasks/Delay.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

Task<int> DelayedValue(int value, double ms) {
    co_await Delay(ms);
    co_return value;
}

Task<> Sum(int& out) {
    int a = co_await DelayedValue(2, 100);
    int b = co_await DelayedValue(3, 0);
    out = a + b;
}

TEST(TaskTest, DelaysResumeInTheUpdatePhaseAfterScaledTime) {
    Application app;
    int result = 0;
    Task<> task = Sum(result);
    // 0.09 s falls short of the 100 ms delay; the next 0.05 s covers it and the zero delay after
    // it, giving 2 + 3 = 5.
    app.TickFor(0.09f, 0.01f);
    EXPECT_EQ(result, 0);
    app.TickFor(0.05f, 0.01f);
    EXPECT_EQ(result, 5);
    EXPECT_TRUE(task.IsCompleted());
}

Task<> Waits(CancellationToken token, bool& finished) {
    co_await DelayRealtime(1000, token);
    finished = true;
}

TEST(TaskTest, CancelledDelayEndsItsTaskQuietly) {
    Application app;
    ScopedLogCapture log;
    CancellationTokenSource source;
    bool finished = false;
    Task<> task = Waits(source.Token(), finished);
    source.Cancel();
    app.Tick(0.01f);
    app.Tick(0.01f);
    // The cancelled await doesn't go on to the line after it, yet the task counts as completed and
    // logs nothing.
    EXPECT_FALSE(finished);
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_TRUE(log->Entries.empty());
}

Task<> Answer(CompletionSource<bool>& source, int& answers) {
    bool yes = co_await source.GetTask();
    // Had the second TrySetResult won, the late waiter would bring the total to 101 instead of 2.
    answers += yes ? 1 : 100;
}

TEST(TaskTest, CompletionSourceAnswersOnce) {
    Application app;
    CompletionSource<bool> source;
    int answers = 0;
    Task<> task = Answer(source, answers);
    EXPECT_TRUE(source.TrySetResult(true));
    EXPECT_FALSE(source.TrySetResult(false));
    EXPECT_EQ(answers, 1);
    Task<> late = Answer(source, answers);
    EXPECT_EQ(answers, 2);
}

TEST(TaskTest, RealtimeDelayRunsWhileGameIsStopped) {
    Application app;
    Time::SetTimeScale(0);
    bool finished = false;
    Task<> task = Waits({}, finished);
    // 1.1 s of frames outlast the 1000 ms although scaled time stands still.
    app.TickFor(1.1f, 0.05f);
    EXPECT_TRUE(finished);
}

} // namespace

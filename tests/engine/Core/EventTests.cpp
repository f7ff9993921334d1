/*
 * Pins how an event behaves when its handlers interfere with it while it is being raised:
 * subscribing, unsubscribing, throwing, or destroying the event itself. Handlers are lambdas that
 * write to locals, and each test compares those locals after Invoke returns.
 */
#include "engine/Core/Event.h"

#include "bench/AllocationCounter.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(EventTest, SnapshotDispatchAllowsChangesDuringRaise) {
    Event<int> event;
    std::vector<int> seen;
    EventHandle second;
    event.Subscribe([&](int v) {
        seen.push_back(v);
        event.Unsubscribe(second);           // not yet run: skipped
        event.Subscribe([&](int) { seen.push_back(-1); });  // joins the next raise
    });
    // Would add 10 if it ran; the result holds just 1, since the first handler removes it before
    // its turn.
    second = event.Subscribe([&](int v) { seen.push_back(v * 10); });
    event.Invoke(1);
    EXPECT_EQ(seen, (std::vector<int>{1}));
}

TEST(EventTest, SameHandlerTwiceFiresTwiceAndUnsubscribeRemovesExactlyOne) {
    Event<> event;
    int calls = 0;
    auto handler = [&] { ++calls; };
    // The handle identifies one subscription, not the handler, so the other copy keeps firing: two
    // calls, then one more.
    EventHandle first = event.Subscribe(handler);
    event.Subscribe(handler);
    event.Invoke();
    EXPECT_EQ(calls, 2);
    event.Unsubscribe(first);
    event.Invoke();
    EXPECT_EQ(calls, 3);
}

TEST(EventTest, ThrowingHandlerIsLoggedAndOthersStillRun) {
    ScopedLogCapture log;
    Event<> event;
    bool ran = false;
    event.Subscribe([] { throw std::runtime_error("bad handler"); });
    event.Subscribe([&] { ran = true; });
    event.Invoke();
    EXPECT_TRUE(ran);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "bad handler"));
}

namespace {

struct Owner {
    Engine::Event<> Changed;
};

} // namespace

TEST(EventTest, AHandlerMayDestroyTheEventsOwnerAndTheRaiseEndsThere) {
    auto owner = std::make_unique<Owner>();
    int after = 0;
    // Destroys the event while its own Invoke is still on the stack, so Invoke must not touch its
    // members afterwards.
    owner->Changed.Subscribe([&] { owner.reset(); });
    owner->Changed.Subscribe([&] { ++after; });
    owner->Changed.Invoke();
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(after, 0);
}

TEST(EventTest, RaisingTouchesNoHeapEvenWhenAHandlerUnsubscribesItself) {
    Engine::Event<int> event;
    int sum = 0;
    Engine::EventHandle once;
    once = event.Subscribe([&](int value) {
        sum += value;
        event.Unsubscribe(once);
    });
    event.Subscribe([&](int value) { sum += value; });
    // Counting starts after both subscriptions, which may allocate; just the ten raises are
    // measured.
    AllocationCounter::Scope count;
    for (int i = 0; i < 10; ++i) event.Invoke(1);
    EXPECT_EQ(count.Count(), 0);
    // The first raise adds 1 twice, the nine after it add 1 each: 2 + 9 = 11.
    EXPECT_EQ(sum, 11);
    EXPECT_EQ(event.Count(), 1u);
}

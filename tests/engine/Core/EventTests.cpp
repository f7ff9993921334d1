#include "engine/Core/Event.h"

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
    second = event.Subscribe([&](int v) { seen.push_back(v * 10); });
    event.Invoke(1);
    EXPECT_EQ(seen, (std::vector<int>{1}));
}

TEST(EventTest, SameHandlerTwiceFiresTwiceAndUnsubscribeRemovesExactlyOne) {
    Event<> event;
    int calls = 0;
    auto handler = [&] { ++calls; };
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

/*
 * Checks that the per-frame lists and the systems in them can end in either order. Each test adds
 * drawing systems, runs the draw phase and reads the names they noted. A system leaves its loop by
 * being destroyed or by joining another one; no test removes it by hand.
 */
#include "engine/Core/FrameSystems.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// Notes each draw it is called for.
struct Drawing : IFrameSystem {
    explicit Drawing(std::vector<std::string>& seen, std::string name) : Seen(seen), Name(std::move(name)) {}
    FramePhases Phases() const override { return {FramePhase::Draw}; }
    void OnDraw() override {
        Seen.push_back(Name);
        // Runs after the name is noted, so a system can change the loop from inside its own turn.
        if (Then) Then();
    }
    std::vector<std::string>& Seen;
    std::string Name;
    std::function<void()> Then;
};

void Draw(FrameSystems& systems) {
    systems.Run(FramePhase::Draw, [](IFrameSystem& system) { system.OnDraw(); });
}

TEST(FrameSystemsTest, ASystemLeavesTheLoopWhenItIsDestroyedEvenDuringAPass) {
    std::vector<std::string> seen;
    FrameSystems systems;
    auto first = std::make_unique<Drawing>(seen, "first");
    auto second = std::make_unique<Drawing>(seen, "second");
    auto third = std::make_unique<Drawing>(seen, "third");
    for (Drawing* system : {first.get(), second.get(), third.get()}) systems.Add(*system, system->Phases());

    // The first system destroys the second in the middle of the pass; the second must be skipped
    // and the third still reached.
    first->Then = [&] { second.reset(); };
    Draw(systems);
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "third"}));

    seen.clear();
    first->Then = nullptr;
    third.reset();
    Draw(systems);
    EXPECT_EQ(seen, std::vector<std::string>{"first"});
}

TEST(FrameSystemsTest, ASystemThatOutlivesItsLoopIsDestroyedWithoutTouchingIt) {
    std::vector<std::string> seen;
    // Declared outside the inner block, so the loop is destroyed first and the system later joins
    // another one.
    Drawing outliving(seen, "outliving");
    {
        FrameSystems systems;
        systems.Add(outliving, outliving.Phases());
        EXPECT_TRUE(systems.Has(outliving, FramePhase::Draw));
    }
    // The sanitized build fails here if the system still pointed at the freed lists.
    FrameSystems later;
    later.Add(outliving, outliving.Phases());
    Draw(later);
    EXPECT_EQ(seen, std::vector<std::string>{"outliving"});
}

TEST(FrameSystemsTest, JoiningASecondLoopLeavesTheFirst) {
    std::vector<std::string> seen;
    Drawing system(seen, "moved");
    FrameSystems first;
    FrameSystems second;
    first.Add(system, system.Phases());
    second.Add(system, system.Phases());
    Draw(first);
    EXPECT_TRUE(seen.empty());
    // Adding the system to the second loop must take it out of the first, or one frame of each
    // would draw it twice.
    EXPECT_FALSE(first.Has(system, FramePhase::Draw));
    Draw(second);
    EXPECT_EQ(seen, std::vector<std::string>{"moved"});
}

} // namespace

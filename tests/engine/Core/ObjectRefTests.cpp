#include "engine/Core/Object.h"
#include "engine/App/Application.h"
#include "engine/Scene/GameObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

using namespace Engine;

namespace {

struct Thing : Object {};

// A handle seen alive reads its object without its flag until some life ends; every end makes
// every handle look at its own flag again.
TEST(ObjectRefTest, AHandleSeenAliveManyTimesEmptiesOnceItsObjectEndsWhateverEndedBefore) {
    Application app;
    GameObject& kept = GameObject::Create("Kept");
    GameObject& other = GameObject::Create("Other");
    ObjectRef<GameObject> reference(kept);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(reference.Get(), &kept);
    ObjectRef<GameObject> copy = reference;

    GameObject::Destroy(other);  // another life ends: the handle still reads its own object
    app.Tick(0.016f);
    EXPECT_EQ(reference.Get(), &kept);
    EXPECT_EQ(copy.Get(), &kept);

    GameObject::Destroy(kept);
    app.Tick(0.016f);
    EXPECT_EQ(reference.Get(), nullptr);
    EXPECT_EQ(copy.Get(), nullptr);
    EXPECT_FALSE(reference);
}

TEST(ObjectRefTest, AHandleMovedFromOrResetIsEmptyAndTheOneMovedToWatches) {
    auto kept = std::make_unique<Thing>();
    ObjectRef<Thing> reference(kept.get());
    EXPECT_TRUE(reference);
    ObjectRef<Thing> moved = std::move(reference);
    EXPECT_EQ(reference.Get(), nullptr);  // read after the move on purpose: it is empty
    EXPECT_EQ(moved.Get(), kept.get());

    ObjectRef<Thing> assigned;
    assigned = std::move(moved);
    EXPECT_EQ(moved.Get(), nullptr);
    EXPECT_EQ(assigned.Get(), kept.get());
    assigned.Reset();
    EXPECT_EQ(assigned.Get(), nullptr);
}

TEST(ObjectRefTest, AnEmptyHandleStaysEmptyAndAFlagEndedByHandCountsToo) {
    ObjectRef<Thing> empty;
    EXPECT_EQ(empty.Get(), nullptr);
    EXPECT_EQ(empty.Get(), nullptr);

    const std::uint64_t before = LifeFlag::Ends();
    LifeFlag flag;
    flag.End();
    EXPECT_FALSE(flag.Alive);
    EXPECT_EQ(LifeFlag::Ends(), before + 1);
}

} // namespace

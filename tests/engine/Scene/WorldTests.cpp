/*
 * Checks that one world at a time belongs to the running application, that components find it from
 * whichever scene holds them, and that systems join the frame phases they declare.
 */
#include "engine/App/Application.h"
#include "engine/Scene/GameObject.h"
#include "engine/Scene/World.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Engine;

namespace {

struct Probe : Component {};

TEST(WorldTest, ComponentsReachTheWorldOfTheirSceneWhereverTheyLive) {
    Application app;
    Probe& active = GameObject::Create("Active").AddComponent<Probe>();
    GameObject& kept = GameObject::Create("Kept");
    Probe& persistent = kept.AddComponent<Probe>();
    GameObject::DontDestroyOnLoad(kept);

    EXPECT_EQ(&active.GetWorld(), &app.GetWorld());
    EXPECT_EQ(&persistent.GetWorld(), &app.GetWorld());
    // The object has moved to the persistent scene, yet its component above still reports the same
    // world.
    EXPECT_EQ(&kept.GetScene(), &app.Scenes().PersistentScene());
    EXPECT_EQ(World::Current(), &app.GetWorld());
}

TEST(WorldTest, OnlyOneWorldExistsAtATimeAndNoneAfterItsApplication) {
    {
        Application app;
        // The failed construction must leave the first world as the current one, which the next
        // line checks.
        EXPECT_THROW(World second, std::logic_error);
        EXPECT_EQ(World::Current(), &app.GetWorld());
    }
    // The inner scope has destroyed the application, so creating objects throws from here on.
    EXPECT_EQ(World::Current(), nullptr);
    EXPECT_EQ(TaskScheduler::Current(), nullptr);
    EXPECT_THROW(GameObject::Create("Nowhere"), std::logic_error);
}

struct Drawing : IFrameSystem {
    FramePhases Phases() const override { return {FramePhase::Draw}; }
};

TEST(WorldTest, ASystemAddedWithoutPhasesJoinsTheOnesItDeclares) {
    Application app;
    Drawing drawing;
    app.AddSystem(drawing);
    for (FramePhase phase : FRAME_PHASE_ORDER) {
        EXPECT_EQ(app.HasSystem(drawing, phase), phase == FramePhase::Draw) << static_cast<int>(phase);
    }
}

} // namespace


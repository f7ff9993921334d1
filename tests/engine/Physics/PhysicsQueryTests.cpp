/*
 * Checks the static Physics functions: the layer names, the ray cast and the box overlap, and when
 * a moved transform becomes visible to them. The fixture's world holds the colliders that these
 * calls search. Bodies catch up with their transforms at the first query in a part of the frame,
 * and later queries in that part share the result. A test therefore has to tick the application,
 * if only by zero seconds, or call SyncTransforms before it can expect a later move to be seen.
 */
#include "PhysicsTestSupport.h"

#include "engine/Physics/Physics.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <limits>

using namespace Engine;
using namespace PhysicsTesting;

namespace {

TEST_F(PhysicsTest, InstalledLayerNamesMapBothWays) {
    const std::vector<std::pair<std::string, int>> layers{
        {"Default", 0}, {"Wall", 1}, {"SafeZone", 2}, {"ImmortalityCharacter", 3}, {"Obstacle", 8},
        {"InactiveObstacle", 9}};
    for (const auto& [name, layer] : layers) {
        EXPECT_EQ(Physics::NameToLayer(name), layer) << name;
        EXPECT_EQ(Physics::LayerToName(layer), name);
    }
    EXPECT_EQ(Physics::NameToLayer("Nowhere"), -1);
    EXPECT_EQ(Physics::NameToLayer(""), -1);
    EXPECT_EQ(Physics::LayerToName(5), "");
    EXPECT_EQ(Physics::LayerToName(32), "");
    EXPECT_EQ(Physics::LayerToName(-1), "");
    // The mask has bits 0 to 31, and shifting a 32-bit value by 32 is undefined in C++, so the
    // range has to be checked before the bit: even the full mask does not hold layer 32.
    EXPECT_FALSE(Physics::LayerInMask(32, Physics::ALL_LAYERS));

    Physics::SetLayerName(5, "Pickup");
    // A number outside the table is ignored without an error, so the name stays unknown.
    Physics::SetLayerName(40, "Nowhere");
    EXPECT_EQ(Physics::NameToLayer("Pickup"), 5);
    EXPECT_EQ(Physics::NameToLayer("Nowhere"), -1);

    // A new table replaces the whole old one, matrix included.
    PhysicsSettings other;
    // Wall moves from layer 1 to 4 here. Layer 1 is left without a name, and the pair (3, 8),
    // ignored by the fixture's table, collides again.
    other.LayerNames[4] = "Wall";
    Physics::Install(other);
    EXPECT_EQ(Physics::NameToLayer("Wall"), 4);
    EXPECT_EQ(Physics::LayerToName(1), "");
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 8));
}

TEST_F(PhysicsTest, RaycastFindsTheClosestColliderOnTheMaskedLayers) {
    Block("Near", {3, 0, 0}, glm::vec3(1), false, 1);
    Block("Middle", {6, 0, 0}, glm::vec3(1), false, 4);
    Block("FarTrigger", {9, 0, 0}, glm::vec3(1), true, 7);
    // Its face at x = 1 would be the closest of all, so a search that counted inactive objects
    // would fail the first case.
    Block("Hidden", {1.5f, 0, 0}, glm::vec3(1), false, 4).SetActive(false);

    struct Case {
        glm::vec3 Direction;
        float MaxDistance;
        uint32_t Mask;
        const char* Expected; // null: no hit
        float Distance;
    };
    const float infinity = std::numeric_limits<float>::infinity();
    const std::vector<Case> cases{
        {{1, 0, 0}, 100, Physics::ALL_LAYERS, "Near", 2.5f},
        {{2, 7, 0}, infinity, Physics::ALL_LAYERS, "Near", 2.5f}, // height takes no part
        {{1, 0, 0}, 100, 1u << 4, "Middle", 5.5f},
        {{1, 0, 0}, 100, 1u << 7, "FarTrigger", 8.5f},
        {{1, 0, 0}, 2.4f, Physics::ALL_LAYERS, nullptr, 0},
        {{-1, 0, 0}, 100, Physics::ALL_LAYERS, nullptr, 0},
        {{1, 0, 0}, 100, 1u << 2, nullptr, 0},
        {{0, 0, 0}, 100, Physics::ALL_LAYERS, nullptr, 0},
        {{0, 1, 0}, 100, Physics::ALL_LAYERS, nullptr, 0},
        {{1, 0, 0}, 0, Physics::ALL_LAYERS, nullptr, 0},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testing::Message() << "direction x " << testCase.Direction.x << " y " << testCase.Direction.y
                                        << " max " << testCase.MaxDistance << " mask " << testCase.Mask);
        RaycastHit hit;
        // The ray starts at height 1.2, above the blocks' tops at 0.5, and still hits. Directions
        // are flattened the same way: (2, 7, 0) acts as (1, 0, 0) and reaches the face at 3 - 0.5
        // = 2.5, while (0, 1, 0) has nothing left and finds nothing.
        bool found = Physics::Raycast({0, 1.2f, 0}, testCase.Direction, testCase.MaxDistance, testCase.Mask, hit);
        // Stops the test on a mismatch, because the hit is read below and means something only
        // when one was found.
        ASSERT_EQ(found, testCase.Expected != nullptr);
        if (!found) continue;
        EXPECT_EQ(hit.Collider->Owner().Name, testCase.Expected);
        EXPECT_NEAR(hit.Distance, testCase.Distance, 0.02f);
        EXPECT_NEAR(hit.Point.x, testCase.Distance, 0.02f);
        // The point keeps the height of the ray's origin, even for the direction that climbs.
        EXPECT_FLOAT_EQ(hit.Point.y, 1.2f);
        EXPECT_NEAR(hit.Normal.x, -1.0f, 1e-4f);
    }
}

TEST_F(PhysicsTest, OverlapBoxKeepsOnlyShapesThatReallyOverlapOnTheMaskedLayers) {
    Block("Inside", {0.5f, 0, 0}, glm::vec3(1));
    Block("InsideTrigger", {0, 0, -0.5f}, glm::vec3(1), true);
    Block("OtherLayer", {-0.5f, 0, 0}, glm::vec3(1), false, 4);
    Block("Switched", {0, 0, 0.5f}, glm::vec3(1)).SetActive(false);
    Block("Beyond", {2, 0, 0}, glm::vec3(1));
    // Their bounds reach into the box, their shapes do not.
    Ball("RoundCorner", {1.4f, 0, 1.4f}, 0.5f);
    // Turned by 45 degrees, its bounds reach 0.71 from the centre, to 1.6 - 0.71 = 0.89, inside
    // the box's edge at 1. Its flat side faces the box's corner, which is 0.85 from the centre
    // against a half size of 0.5. The ball's case is alike: 0.57 to the corner against a radius of
    // 0.5.
    auto& turned = Block("TurnedCorner", {1.6f, 0, 1.6f}, glm::vec3(1));
    turned.GetTransform().LocalRotation = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0));

    auto names = [](const std::vector<Collider*>& colliders) {
        std::vector<std::string> result;
        for (Collider* collider : colliders) result.push_back(collider->Owner().Name);
        // Sorted because the test does not rely on the order in which the overlap lists its
        // colliders.
        std::sort(result.begin(), result.end());
        return result;
    };
    // The query box lies at heights 2.9 to 3.1, well above the blocks, and finds them all the
    // same.
    EXPECT_EQ(names(Physics::OverlapBox({0, 3, 0}, {1, 0.1f, 1})),
              (std::vector<std::string>{"Inside", "InsideTrigger", "OtherLayer"}));
    EXPECT_EQ(names(Physics::OverlapBox({0, 0, 0}, {1, 1, 1}, ~(1u << 4))),
              (std::vector<std::string>{"Inside", "InsideTrigger"}));
    // Moving the turned block by its transform is seen by the queries of the next part of the frame.
    turned.GetTransform().LocalPosition = {1.2f, 0, 1.2f};
    App.Tick(0.0f);
    // At 1.2 the corner is only 0.28 from the block's centre, within its half size, so it now
    // overlaps.
    EXPECT_EQ(names(Physics::OverlapBox({0, 0, 0}, {1, 1, 1}, 1u)),
              (std::vector<std::string>{"Inside", "InsideTrigger", "TurnedCorner"}));
}

TEST_F(PhysicsTest, AQueryInTheNextPartOfTheFrameSeesWhatGameCodeMovedOrScaled) {
    auto& room = GameObject::Create("Room");
    auto& wall = Block("Wall", {0, 0, 0}, glm::vec3(1));
    wall.GetTransform().SetParent(&room.GetTransform());
    auto& ball = Ball("Ball", {0, 0, -10});
    // Puts the bodies into the world first, so that the cases test later moves and not the first
    // placement.
    Step();

    struct Case {
        const char* Name;
        std::function<void()> Change;
        const char* Expected; // what a ray from (-10, 0, 0) along +x meets first; null: nothing
        float Distance;
    };
    // The cases build on one another, so their order matters. With the parent at x = 2, scaling it
    // by 3 gives the wall a half size of 1.5 and a face at 0.5, which is 10.5 from the ray's
    // start. The ball at -5 then covers the wall, and still stands there when the parent leaves.
    const std::vector<Case> cases{
        {"nothing moved", [] {}, "Wall", 9.5f},
        {"the parent moved", [&] { room.GetTransform().LocalPosition = {2, 0, 0}; }, "Wall", 11.5f},
        {"the parent scaled", [&] { room.GetTransform().LocalScale = glm::vec3(3); }, "Wall", 10.5f},
        {"a moving body put in the way", [&] { ball.GetTransform().LocalPosition = {-5, 0, 0}; }, "Ball", 4.5f},
        {"the parent moved away", [&] { room.GetTransform().LocalPosition = {0, 0, 50}; }, "Ball", 4.5f},
        {"the body moved away", [&] { ball.GetTransform().LocalPosition = {0, 0, -10}; }, nullptr, 0},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.Name);
        testCase.Change();
        App.Tick(0.0f);  // no step: only the parts of the frame go by
        RaycastHit hit;
        bool found = Physics::Raycast({-10, 0, 0}, {1, 0, 0}, 100, Physics::ALL_LAYERS, hit);
        ASSERT_EQ(found, testCase.Expected != nullptr);
        if (!found) continue;
        EXPECT_EQ(hit.Collider->Owner().Name, testCase.Expected);
        EXPECT_NEAR(hit.Distance, testCase.Distance, 0.02f);
    }
}

// Within one part of the frame the queries share one sync, so that many objects each casting a
// ray do not each walk every body; a caller that must see its own placement syncs first.
TEST_F(PhysicsTest, QueriesOfOnePartShareTheirSyncUntilSyncTransforms) {
    Block("Wall", {0, 0, 0}, glm::vec3(1));
    auto& ball = Ball("Ball", {0, 0, -10});
    Step();
    auto firstHit = [] {
        RaycastHit hit;
        return Physics::Raycast({-10, 0, 0}, {1, 0, 0}, 100, Physics::ALL_LAYERS, hit) ? hit.Collider->Owner().Name
                                                                                      : std::string("nothing");
    };
    // This query makes the sync that the next one shares.
    EXPECT_EQ(firstHit(), "Wall");
    ball.GetTransform().LocalPosition = {-5, 0, 0};
    // The ball now stands in front of the wall, but the sync was made before it moved, so the old
    // answer is the expected one.
    EXPECT_EQ(firstHit(), "Wall");
    World.SyncTransforms();
    EXPECT_EQ(firstHit(), "Ball");
}

} // namespace

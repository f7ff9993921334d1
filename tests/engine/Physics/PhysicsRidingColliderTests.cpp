#include "PhysicsTestSupport.h"

#include "engine/Physics/Physics.h"
#include "engine/Physics/RaycastHit.h"

#include <functional>
#include <glm/gtc/quaternion.hpp>

using namespace Engine;
using namespace PhysicsTesting;
using Strings = std::vector<std::string>;

namespace {

constexpr int SENSE_LAYER = 3;    // passes through the obstacle layer, as in the test table
constexpr int OBSTACLE_LAYER = 8;

// Keeps a body driving along +x, as an enemy's mover does each physics step.
struct Driver : Component {
    void FixedUpdate() override { Owner().GetComponent<Rigidbody>()->SetVelocity({5, 0, 0}); }
};

// An enemy-like object: a small moving body on the default layer and, on a child, a wide trigger
// (its sense) on a layer of its own.
struct Rider {
    GameObject* Body;
    GameObject* Sense;
    SphereCollider* SenseSphere;
};

class RidingColliderTest : public PhysicsTest {
protected:
    Rider MakeRider(const glm::vec3& position, bool driven = true) {
        auto& body = Ball("Body", position, 0.25f);
        if (driven) body.AddComponent<Driver>();
        auto& sense = Place("Sense", {0, 0, 0}, SENSE_LAYER);
        sense.GetTransform().SetParent(&body.GetTransform(), false);
        auto& sphere = sense.AddComponent<SphereCollider>();
        sphere.Radius = 1.0f;
        sphere.IsTrigger = true;
        return {&body, &sense, &sphere};
    }
};

TEST_F(RidingColliderTest, AChildColliderMovesWithItsParentsBodyWithoutBeingPlaced) {
    Rider rider = MakeRider({-6, 0, 0});
    auto& target = Block("Target", {0, 0, 0}, glm::vec3(0.5f), true);
    Step();
    std::vector<size_t> synced;
    // At 5 units a second the sense (reach 1.25 with the target's half size) meets the target
    // after about 0.95 s (48 steps), the body itself (reach 0.5) only after 1.1 s.
    for (int i = 0; i < 50; ++i) {
        Step();
        synced.push_back(World.BodiesSyncedForLastStep());
    }

    EXPECT_EQ(synced, std::vector<size_t>(50, 0u)) << "the simulation alone moves the body and its sense";
    ASSERT_FALSE(Heard(*rider.Sense).empty());
    EXPECT_EQ(Heard(*rider.Sense).front(), "TriggerEnter Target");
    EXPECT_EQ(Heard(target).front(), "TriggerEnter Sense");
    // The body itself is still short of the target: only its sense touched it.
    EXPECT_TRUE(Heard(*rider.Body).empty());
    EXPECT_NEAR(rider.Sense->GetTransform().Position().x, rider.Body->GetTransform().Position().x, 1e-5f);
}

TEST_F(RidingColliderTest, AChildColliderKeepsItsOwnLayerOnItsParentsBody) {
    Rider rider = MakeRider({0, 0, 0}, false);
    // Inside the sense's reach, outside the body's.
    auto& obstacle = Block("Obstacle", {0.8f, 0, 0}, glm::vec3(0.2f), false, OBSTACLE_LAYER);
    auto& plain = Block("Plain", {-0.8f, 0, 0}, glm::vec3(0.2f), false, 0);
    Step(2);

    EXPECT_EQ(Heard(*rider.Sense), (Strings{"TriggerEnter Plain", "TriggerStay Plain"}));
    EXPECT_TRUE(Heard(obstacle).empty());
    EXPECT_EQ(Heard(plain), (Strings{"TriggerEnter Sense", "TriggerStay Sense"}));

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 5}, {0, 0, -1}, 10, 1u << SENSE_LAYER, hit));
    EXPECT_EQ(hit.Collider, rider.SenseSphere);
    ASSERT_TRUE(Physics::Raycast({0, 0, 5}, {0, 0, -1}, 10, 1u << 0, hit));
    EXPECT_EQ(&hit.Collider->Owner(), rider.Body);

    // Its own layer switch refilters it alone: the obstacle now meets the sense.
    rider.Sense->SetLayer(0);
    Step();
    EXPECT_EQ(Heard(obstacle), (Strings{"TriggerEnter Sense"}));
}

TEST_F(RidingColliderTest, AChildColliderSwitchedOffAloneGivesItsExitsAndLeavesItsBodyInPlay) {
    // Driven against a wall, so that the body's own contact lasts.
    Rider rider = MakeRider({0, 0, 0});
    Block("Wall", {0.5f, 0, 0}, glm::vec3(0.5f));
    auto& near = Block("Near", {0, 0, 0.8f}, glm::vec3(0.2f), true);
    Step(2);
    for (GameObject* object : {&near, rider.Body, rider.Sense}) Heard(*object).clear();

    rider.Sense->SetActive(false);
    Step();

    EXPECT_EQ(Heard(near), (Strings{"TriggerExit Sense"}));
    EXPECT_TRUE(Heard(*rider.Sense).empty()) << "a switched-off object hears none of its exits";
    // The body's own contact carries on.
    EXPECT_EQ(Heard(*rider.Body), (Strings{"CollisionStay Wall"}));

    rider.Sense->SetActive(true);
    Step();
    EXPECT_EQ(Heard(near), (Strings{"TriggerExit Sense", "TriggerEnter Sense"}));
}

TEST_F(RidingColliderTest, AChildColliderResizedOnItsParentsBodyKeepsItsContacts) {
    Rider rider = MakeRider({0, 0, 0}, false);
    auto& near = Block("Near", {0.8f, 0, 0}, glm::vec3(0.2f), true);
    auto& far = Block("Far", {2.5f, 0, 0}, glm::vec3(0.2f), true);
    Step();

    rider.SenseSphere->Radius = 2.5f;
    Step();
    rider.Sense->GetTransform().LocalScale = glm::vec3(0.1f);
    Step();

    EXPECT_EQ(Heard(near), (Strings{"TriggerEnter Sense", "TriggerStay Sense", "TriggerExit Sense"}));
    EXPECT_EQ(Heard(far), (Strings{"TriggerEnter Sense", "TriggerExit Sense"}));
}

TEST_F(RidingColliderTest, AChildColliderSitsWhereItsObjectSitsBelowTheBody) {
    auto& body = Ball("Body", {0, 0, 0}, 0.25f);
    // Turned a quarter: the child's local +x offset is the world's -z.
    body.GetTransform().LocalRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    body.GetTransform().LocalScale = glm::vec3(2.0f);
    auto& arm = Place("Arm", {1.5f, 0, 0});
    arm.GetTransform().SetParent(&body.GetTransform(), false);
    arm.AddComponent<BoxCollider>().Size = {0.5f, 1.0f, 0.5f};
    Step();

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-10, 0, -3}, {1, 0, 0}, 20, Physics::ALL_LAYERS, hit));
    EXPECT_EQ(&hit.Collider->Owner(), &arm);
    // The arm sits 3 units out (1.5 times the scale of 2) and is 1 unit wide (0.5 times 2).
    EXPECT_NEAR(hit.Point.x, -0.5f, 1e-4f);
    EXPECT_FALSE(Physics::Raycast({-10, 0, 3}, {1, 0, 0}, 20, Physics::ALL_LAYERS, hit) && &hit.Collider->Owner() == &arm);
}

// Each change to what a shape is made from is seen by the next step's queries, on a body that
// itself stands still: the child's place, turn, size, centre and scale, the body's scale and its
// own size. The arm sits below a holder, as an enemy's aura does.
TEST_F(RidingColliderTest, EveryChangeToAShapeReachesTheSimulation) {
    struct Armed {
        GameObject* Body;
        GameObject* Holder;
        GameObject* Arm;
        BoxCollider* Box;
    };
    struct Case {
        const char* Name;
        std::function<void(Armed&)> Change;
        // The ray, from 10 units out on the case's line, comes back along -x (or -z).
        bool AlongZ;
        float Expected;
    };
    const std::vector<Case> cases{
        {"nothing changed", [](Armed&) {}, false, 1.75f},
        {"arm moved out", [](Armed& a) { a.Arm->GetTransform().LocalPosition.x = 3.0f; }, false, 3.25f},
        {"arm turned a quarter",
         [](Armed& a) { a.Arm->GetTransform().LocalRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)); },
         false, 2.5f},
        {"arm resized", [](Armed& a) { a.Box->Size.x = 1.0f; }, false, 2.0f},
        {"arm's centre moved", [](Armed& a) { a.Box->Center.x = 1.0f; }, false, 2.75f},
        {"arm scaled", [](Armed& a) { a.Arm->GetTransform().LocalScale.x = 2.0f; }, false, 2.0f},
        {"body scaled", [](Armed& a) { a.Body->GetTransform().LocalScale = glm::vec3(2.0f); }, false, 3.5f},
        {"holder moved", [](Armed& a) { a.Holder->GetTransform().LocalPosition.x = 1.0f; }, false, 2.75f},
        {"holder scaled", [](Armed& a) { a.Holder->GetTransform().LocalScale = glm::vec3(2.0f); }, false, 3.5f},
        {"body's own sphere grown", [](Armed& a) { a.Body->GetComponent<SphereCollider>()->Radius = 1.0f; }, true, 1.0f},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const float line = 20.0f * static_cast<float>(i);
        Armed armed{&Ball("Body", {0, 0, line}, 0.25f), &GameObject::Create("Holder"), nullptr, nullptr};
        armed.Holder->GetTransform().SetParent(&armed.Body->GetTransform(), false);
        armed.Arm = &Place("Arm", {1.5f, 0, 0}, OBSTACLE_LAYER);
        armed.Arm->GetTransform().SetParent(&armed.Holder->GetTransform(), false);
        armed.Box = &armed.Arm->AddComponent<BoxCollider>();
        armed.Box->Size = {0.5f, 1.0f, 2.0f};
        Step(2);
        cases[i].Change(armed);
        Step();

        RaycastHit hit;
        const glm::vec3 origin = cases[i].AlongZ ? glm::vec3(0, 0, line + 10) : glm::vec3(10, 0, line);
        const glm::vec3 direction = cases[i].AlongZ ? glm::vec3(0, 0, -1) : glm::vec3(-1, 0, 0);
        ASSERT_TRUE(Physics::Raycast(origin, direction, 20, Physics::ALL_LAYERS, hit)) << cases[i].Name;
        const float reached = cases[i].AlongZ ? hit.Point.z - line : hit.Point.x;
        EXPECT_NEAR(reached, cases[i].Expected, 1e-3f) << cases[i].Name;
    }
}

// Bodies are handed a pose once per step, when game code moved them, however often they are
// queried against before it.
TEST_F(RidingColliderTest, EachMovedBodyIsSyncedOncePerStep) {
    struct Case {
        const char* Name;
        int Moved;
        int QueriesBeforeStep;
        size_t Expected;
    };
    const std::vector<Case> cases{
        {"nothing moved", 0, 0, 0},
        {"nothing moved, queried", 0, 3, 0},
        {"one moved", 1, 0, 1},
        {"one moved, queried", 1, 3, 1},
        {"three moved, queried", 3, 2, 3},
    };
    Rider rider = MakeRider({-20, 0, 0});
    std::vector<GameObject*> blocks;
    for (int i = 0; i < 3; ++i) blocks.push_back(&Block("Block", {static_cast<float>(i) * 3, 0, 10}, glm::vec3(1)));
    Step(2);
    for (const Case& test : cases) {
        for (int i = 0; i < test.Moved; ++i) blocks[static_cast<size_t>(i)]->GetTransform().LocalPosition.z += 1.0f;
        RaycastHit hit;
        for (int i = 0; i < test.QueriesBeforeStep; ++i) Physics::Raycast({0, 0, 0}, {0, 0, 1}, 50, Physics::ALL_LAYERS, hit);
        Step();
        EXPECT_EQ(World.BodiesSyncedForLastStep(), test.Expected) << test.Name;
    }
    EXPECT_GT(rider.Body->GetTransform().Position().x, -20.0f) << "the rider moved all along";
}

} // namespace

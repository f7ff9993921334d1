/*
 * Steps a physics world by hand and checks which enter, stay and exit hooks each side of a pair
 * hears, in what order, and with what normals and contact points. The fixture's objects carry
 * recorders, so a test places them, steps, changes something, steps again and compares the
 * recorded lists. Comparing a whole list catches an extra, missing or misplaced hook as well as a
 * wrong one. Changes made between steps show in the next one, so the count passed to Step is part
 * of what is expected.
 */
#include "PhysicsTestSupport.h"

#include "engine/Physics/Physics.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

using namespace Engine;
using namespace PhysicsTesting;
using Strings = std::vector<std::string>;

namespace {

// Keeps a body driving along +x, as an enemy's mover does each physics step.
struct Pusher : Component {
    // The wall takes speed away on impact, so it is set anew each step; the ball keeps pressing
    // and its last hook is a stay, not an exit.
    void FixedUpdate() override { Owner().GetComponent<Rigidbody>()->SetVelocity({5, 0, 0}); }
};

TEST_F(PhysicsTest, TriggerEnterStayAndExitReachBothSidesAndStaticBodiesFollowTheirTransform) {
    auto& mover = Ball("Mover", {-5, 1, 0});
    auto& zone = Block("Zone", {0, 0, 0}, glm::vec3(2), true);
    Step();
    EXPECT_TRUE(Heard(mover).empty());

    mover.GetTransform().SetPosition({0, 1, 0});
    Step(3);
    // A static zone moved by its transform (a pooled room put elsewhere) leaves the mover.
    zone.GetTransform().SetPosition({10, 0, 0});
    // The first step gives the exit; the second must add nothing, since the pair is gone.
    Step(2);

    EXPECT_EQ(Heard(mover), (Strings{"TriggerEnter Zone", "TriggerStay Zone", "TriggerStay Zone", "TriggerExit Zone"}));
    EXPECT_EQ(Heard(zone), (Strings{"TriggerEnter Mover", "TriggerStay Mover", "TriggerStay Mover", "TriggerExit Mover"}));
    EXPECT_FLOAT_EQ(mover.GetTransform().Position().y, 1.0f);
}

TEST_F(PhysicsTest, ScalingAParentResizesItsCollidersInPlaceWithoutRestartingContacts) {
    auto& room = GameObject::Create("Room");
    auto& zone = Block("Zone", {0, 0, 0}, glm::vec3(2), true);
    zone.GetTransform().SetParent(&room.GetTransform());
    auto& inside = Ball("Inside", {0.8f, 0, 0}, 0.25f);
    auto& beyond = Ball("Beyond", {2.5f, 0, 0}, 0.25f);
    Step();

    // The zone's half size grows from 1 to 3. The near edge of Beyond is at 2.5 - 0.25 = 2.25, so
    // it is outside before and inside after.
    room.GetTransform().LocalScale = glm::vec3(3);
    Step();

    // A stay here, rather than an exit and a second enter, shows that the resize kept the running
    // contact.
    EXPECT_EQ(Heard(inside), (Strings{"TriggerEnter Zone", "TriggerStay Zone"}));
    EXPECT_EQ(Heard(beyond), (Strings{"TriggerEnter Zone"}));
}

TEST_F(PhysicsTest, SwitchingOffGivesTheExitsToTheSideStillActive) {
    struct Case {
        const char* Name;
        std::function<void(GameObject&)> SwitchOff;
        Strings ExpectedForOther;
        // Empty means that the object is gone by the end of the case, so its recorder can no
        // longer be read.
        Strings ExpectedForSwitched;
        // Ends the frame before any further step, so that a destroyed object is freed first.
        bool FrameWithoutStep = false;
    };
    const std::vector<Case> cases{
        {"object deactivated", [](GameObject& object) { object.SetActive(false); },
         {"TriggerEnter Switched", "TriggerExit Switched"}, {"TriggerEnter Other"}},
        // Its object still runs, so it hears the end of its contacts too.
        {"collider disabled", [](GameObject& object) { object.GetComponent<Collider>()->SetEnabled(false); },
         {"TriggerEnter Switched", "TriggerExit Switched"}, {"TriggerEnter Other", "TriggerExit Other"}},
        // Destruction waits for the end of the frame, after one more step.
        {"object destroyed", [](GameObject& object) { GameObject::Destroy(object); },
         {"TriggerEnter Switched", "TriggerStay Switched", "TriggerExit Switched"}, {}},
        {"object deactivated, then destroyed in the same frame",
         [](GameObject& object) {
             object.SetActive(false);
             GameObject::Destroy(object);
         },
         {"TriggerEnter Switched", "TriggerExit Switched"}, {}, true},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.Name);
        auto& other = Ball("Other", {0, 0, 0});
        auto& switched = Block("Switched", {0, 0, 0}, glm::vec3(1), true);
        // Taken before the switch-off, because afterwards the object may be freed and its plain
        // reference unusable.
        ObjectRef<Recorder> switchedRecorder(switched.GetComponent<Recorder>());
        Step();
        testCase.SwitchOff(switched);
        if (testCase.FrameWithoutStep) App.Tick(0.001f);
        // A destroyed object still gives a stay in the first step, is freed at the end of that
        // frame, and its exit is heard by the end of the second. For the others the second step
        // shows that nothing follows the exit.
        Step(2);

        EXPECT_EQ(Heard(other), testCase.ExpectedForOther);
        if (testCase.ExpectedForSwitched.empty()) {
            EXPECT_FALSE(switchedRecorder);
        } else {
            ASSERT_TRUE(switchedRecorder);
            EXPECT_EQ(switchedRecorder->Heard, testCase.ExpectedForSwitched);
            GameObject::Destroy(switched);
        }
        GameObject::Destroy(other);
        // Lets the deferred destruction finish, as the next case puts its objects in the same
        // place.
        Step();
    }
}

TEST_F(PhysicsTest, ExitsReachBothSidesEvenWhenTheFirstHandlerSwitchesTheOtherOff) {
    auto& a = Ball("A", {0, 0, 0}, 0.5f, true);
    auto& b = Block("B", {0, 0, 0}, glm::vec3(1));
    // Whichever side hears its exit first switches the other one off.
    a.GetComponent<Recorder>()->OnHeard = [&](const std::string& hook) { if (hook == "TriggerExit") b.SetActive(false); };
    // Both handlers are alike because the test does not rely on which side is told first. Being
    // switched off in between must not cost the second side its exit.
    b.GetComponent<Recorder>()->OnHeard = [&](const std::string& hook) { if (hook == "TriggerExit") a.SetActive(false); };
    Step();
    a.GetTransform().SetPosition({5, 0, 0});
    Step(2);

    EXPECT_EQ(Heard(a), (Strings{"TriggerEnter B", "TriggerExit B"}));
    EXPECT_EQ(Heard(b), (Strings{"TriggerEnter A", "TriggerExit A"}));
}

TEST_F(PhysicsTest, AContactEndedEarlierInTheDispatchGivesNoStayToAThirdObject) {
    auto& zone = Block("Zone", {0, 0, 0}, glm::vec3(4), true);
    auto& switcher = Ball("Switcher", {-1, 0, 0}, 0.25f);
    Step();
    // Its pair begins later, so its stay comes after the switcher's in the same dispatch.
    auto& third = Ball("Third", {1, 0, 0}, 0.25f);
    Step();
    // Set before the second step, this would switch the zone off in the very dispatch that brings
    // the third ball's enter.
    switcher.GetComponent<Recorder>()->OnHeard = [&](const std::string& hook) {
        if (hook == "TriggerStay") zone.SetActive(false);
    };
    Step(2);

    EXPECT_EQ(Heard(switcher), (Strings{"TriggerEnter Zone", "TriggerStay Zone", "TriggerStay Zone", "TriggerExit Zone"}));
    EXPECT_EQ(Heard(third), (Strings{"TriggerEnter Zone", "TriggerExit Zone"}));
}

TEST_F(PhysicsTest, CollisionNormalPointsFromTheOtherColliderTowardEachSide) {
    auto& ball = Ball("Ball", {-2, 1.5f, 0});
    ball.AddComponent<Pusher>();
    // The wall's top is at 0.5 and the ball's underside at 1.5 - 0.5 = 1, so they meet only
    // because height plays no part in contacts.
    auto& wall = Block("Wall", {0, 0, 0}, {1, 1, 4});
    Step(20);

    const auto& ballHits = ball.GetComponent<Recorder>()->Collisions;
    const auto& wallHits = wall.GetComponent<Recorder>()->Collisions;
    ASSERT_GE(ballHits.size(), 3u);
    ASSERT_FALSE(wallHits.empty());
    EXPECT_EQ(Heard(ball).front(), "CollisionEnter Wall");
    EXPECT_EQ(Heard(ball).back(), "CollisionStay Wall");
    EXPECT_EQ(ballHits.front().Other, wall.GetComponent<Collider>());
    for (const Collision* hit : {&ballHits.front(), &ballHits.back()}) {
        EXPECT_NEAR(hit->Normal.x, -1.0f, 1e-3f);
        EXPECT_NEAR(hit->Normal.z, 0.0f, 1e-3f);
        ASSERT_FALSE(hit->Points.empty());
        // The point lies on the wall's face at x = -0.5 but takes the ball's height, not the
        // wall's.
        EXPECT_NEAR(hit->Points.front().x, -0.5f, 0.05f);
        EXPECT_FLOAT_EQ(hit->Points.front().y, 1.5f);
    }
    EXPECT_NEAR(wallHits.front().Normal.x, 1.0f, 1e-3f);
    // A ball just touching has its centre at -0.5 - 0.5 = -1; the bound leaves 0.05 for sinking in
    // under the push.
    EXPECT_LT(ball.GetTransform().Position().x, -0.95f);
    EXPECT_FLOAT_EQ(ball.GetTransform().Position().y, 1.5f);
}

TEST_F(PhysicsTest, TheLayerMatrixFiltersContactsAndALayerChangeRefiltersTheObject) {
    EXPECT_TRUE(World.GetIgnoreLayerCollision(Physics::NameToLayer("ImmortalityCharacter"), 8));
    EXPECT_TRUE(World.GetIgnoreLayerCollision(9, Physics::NameToLayer("ImmortalityCharacter")));
    EXPECT_FALSE(World.GetIgnoreLayerCollision(0, 8));

    World.IgnoreLayerCollision(4, 5);
    auto& mover = Ball("Mover", {0, 0, 0}, 0.5f, true, 4);
    auto& zone = Block("Zone", {0, 0, 0}, glm::vec3(2), false, 5);
    Step(2);
    EXPECT_TRUE(Heard(mover).empty());

    // Layer 6 is in no ignored pair, so the overlap that was there all along becomes an enter;
    // going back to 5 ends it, without either object moving.
    zone.SetLayer(6);
    Step();
    zone.SetLayer(5);
    Step(2);
    EXPECT_EQ(Heard(mover), (Strings{"TriggerEnter Zone", "TriggerExit Zone"}));
    EXPECT_EQ(Heard(zone), (Strings{"TriggerEnter Mover", "TriggerExit Mover"}));

    // A matrix changed or installed while the pair rests in place judges it again.
    Physics::IgnoreLayerCollision(5, 4, false);
    Step();
    PhysicsSettings settings = TestLayers();
    // Written the other way round from the first call, the pair must still filter, so the contact
    // begun above ends with an exit.
    settings.IgnoredLayerPairs.emplace_back(5, 4);
    Physics::Install(settings);
    Step();
    EXPECT_EQ(Heard(mover), (Strings{"TriggerEnter Zone", "TriggerExit Zone", "TriggerEnter Zone", "TriggerExit Zone"}));
}

TEST_F(PhysicsTest, ManyPairsBeginAndEndIndependently) {
    // Enough pairs to make the pair index grow and shuffle its slots as pairs come and go.
    constexpr int COUNT = 150;
    // The balls pass through each other and meet only the zone.
    Physics::IgnoreLayerCollision(4, 4);
    auto& zone = Block("Zone", {0, 0, 0}, glm::vec3(4), true);
    std::vector<GameObject*> balls;
    for (int i = 0; i < COUNT; ++i) balls.push_back(&Ball("Ball" + std::to_string(i), {100.0f + 3.0f * i, 0, 0}, 0.1f, false, 4));
    Step();
    // x runs from -0.75 to 0.74 and z from 0 to 1.49, within the zone's half size of 2, so all 150
    // pairs begin in one step.
    for (int i = 0; i < COUNT; ++i) balls[i]->GetTransform().LocalPosition = {0.01f * i - 0.75f, 0, 0.01f * i};
    Step();
    // Every other ball leaves; the rest stay.
    for (int i = 0; i < COUNT; i += 2) balls[i]->GetTransform().LocalPosition = {-100.0f - 3.0f * i, 0, 0};
    Step();

    for (int i = 0; i < COUNT; ++i) {
        SCOPED_TRACE(i);
        Strings expected = i % 2 == 0 ? Strings{"TriggerEnter Zone", "TriggerExit Zone"}
                                      : Strings{"TriggerEnter Zone", "TriggerStay Zone"};
        EXPECT_EQ(Heard(*balls[i]), expected);
    }
    EXPECT_EQ(std::count(Heard(zone).begin(), Heard(zone).end(), "TriggerEnter Ball149"), 1);
    // 150 enters, then 75 exits from the even balls and 75 stays from the odd ones, make 300.
    EXPECT_EQ(Heard(zone).size(), static_cast<size_t>(COUNT * 2));
}

} // namespace

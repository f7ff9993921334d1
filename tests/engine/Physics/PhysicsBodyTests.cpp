/*
 * Checks how a Rigidbody moves and turns its object: a leaning pose survives travel and a
 * collision, and a disabled body stops and later resumes. Expected distances follow from a step of
 * 0.02 s, so a body at speed 3 covers 0.6 in 10 steps.
 */
#include "PhysicsTestSupport.h"

#include <glm/gtc/quaternion.hpp>

using namespace Engine;
using namespace PhysicsTesting;

namespace {

// Yawed 40° and tilted 30° forward, as a model leaning into its run.
glm::quat LeaningPose() {
    return glm::angleAxis(glm::radians(40.0f), glm::vec3(0, 1, 0)) *
           glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0));
}

// How far apart two poses point, by where they send forward and up.
float Apart(const glm::quat& a, const glm::quat& b) {
    // Two axes are compared because one alone would miss a turn about that axis.
    const glm::vec3 forward(0, 0, 1), up(0, 1, 0);
    return std::max(glm::length(a * forward - b * forward), glm::length(a * up - b * up));
}

TEST_F(PhysicsTest, AMovingBodyKeepsItsTransformsTiltAndYaw) {
    for (bool fixedRotation : {true, false}) {
        SCOPED_TRACE(fixedRotation ? "fixed rotation" : "free to turn");
        auto& ball = Ball("Ball", {0, 0.5f, 0});
        auto& body = *ball.GetComponent<Rigidbody>();
        body.FixedRotation = fixedRotation;
        ball.GetTransform().LocalRotation = LeaningPose();
        body.SetVelocity({3, 0, 0});
        Step(10);

        EXPECT_NEAR(ball.GetTransform().Position().x, 0.6f, 1e-3f);
        EXPECT_LT(Apart(ball.GetTransform().Rotation(), LeaningPose()), 1e-5f);
        EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 1e-6f);
        // Removed, with a step to follow, before the next round places its ball at the same spot.
        GameObject::Destroy(ball);
        Step();
    }
}

// In degrees, 0 points along +z and 90 along +x.
float YawOf(const glm::quat& rotation) {
    const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
    return glm::degrees(std::atan2(forward.x, forward.z));
}

float TiltOf(const glm::quat& rotation) {
    // Rounding can push the cosine just past 1, where acos gives NaN, hence the clamp.
    return glm::degrees(std::acos(glm::clamp((rotation * glm::vec3(0, 1, 0)).y, -1.0f, 1.0f)));
}

TEST_F(PhysicsTest, ABodyThatTurnsOnAHitKeepsItsTilt) {
    auto& crate = Place("Crate", {-3, 0, 0});
    crate.AddComponent<Rigidbody>().FixedRotation = false;
    crate.AddComponent<BoxCollider>().Size = glm::vec3(1);
    crate.GetTransform().LocalRotation = LeaningPose();
    Block("Wall", {0, 0, -1.2f}, {1, 1, 2});
    crate.GetComponent<Rigidbody>()->SetVelocity({5, 0, 0});
    Step(40);

    const glm::quat rotation = crate.GetTransform().Rotation();
    // If the crate had not turned, the tilt check below would pass without proving anything.
    ASSERT_GT(std::abs(YawOf(rotation) - 40.0f), 5.0f) << "the corner hit did not turn it";
    EXPECT_NEAR(TiltOf(rotation), 30.0f, 0.01f);
}

TEST_F(PhysicsTest, SwitchingOffAMovingObjectsBodyStopsItWhereItIs) {
    auto& ball = Ball("Ball", {0, 0, 0});
    auto& body = *ball.GetComponent<Rigidbody>();
    body.SetVelocity({5, 0, 0});
    Step(4);
    const float reached = ball.GetTransform().Position().x;
    ASSERT_NEAR(reached, 0.4f, 1e-3f);

    body.SetEnabled(false);
    Step(5);
    EXPECT_FLOAT_EQ(ball.GetTransform().Position().x, reached);
    // Its collider stays as a static body where it stopped: a ball rolling into it is held there.
    auto& other = Ball("Other", {reached - 3, 0, 0});
    other.GetComponent<Rigidbody>()->SetVelocity({5, 0, 0});
    Step(30);
    // Unhindered, the ball would cover 5 * 30 * 0.02 = 3 and end at reached, so stopping at least
    // 0.95 short of it shows that it was held.
    EXPECT_LT(other.GetTransform().Position().x, reached - 0.95f);
    EXPECT_FLOAT_EQ(ball.GetTransform().Position().x, reached);

    // Switched on again, it goes on at the speed it had.
    body.SetEnabled(true);
    Step(2);
    // The distance of 0.2 is 5 * 2 * 0.02, reached without setting the velocity again.
    EXPECT_NEAR(ball.GetTransform().Position().x, reached + 0.2f, 1e-3f);
}

} // namespace

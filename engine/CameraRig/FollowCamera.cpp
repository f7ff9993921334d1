/*
 * Trails the target by shrinking the gap to target plus offset on each axis separately, or jumps
 * there on a snap.
 */
#include "engine/CameraRig/FollowCamera.h"

#include <cmath>

namespace Engine {

namespace {

// ln(100): after `damping` seconds a hundredth of the gap is left.
constexpr float DAMPING_RATE = 4.6051702f;

float Damped(float current, float wanted, float damping, float deltaTime) {
    if (damping <= 0) return wanted;
    // Exponential decay makes the result independent of frame rate while the target rests: with a
    // damping of 0.5, 0.25 s leaves a tenth of the gap in however many steps.
    float remaining = std::exp(-DAMPING_RATE * deltaTime / damping);
    return wanted + (current - wanted) * remaining;
}

} // namespace

glm::vec3 FollowCamera::WorkOutPosition(const glm::vec3& target, const glm::vec3& current, float deltaTime,
                                        bool snap) {
    glm::vec3 wanted = target + FollowOffset;
    if (snap) return wanted;
    return {Damped(current.x, wanted.x, Damping.x, deltaTime), Damped(current.y, wanted.y, Damping.y, deltaTime),
            Damped(current.z, wanted.z, Damping.z, deltaTime)};
}

} // namespace Engine

#include "engine/Animation/AnimationTrack.h"

#include "engine/Tween/Ease.h"

#include <algorithm>

namespace Engine {

glm::vec4 NeutralValue(AnimatedProperty property) {
    switch (property) {
    case AnimatedProperty::Scale: return glm::vec4(1.0f);
    case AnimatedProperty::Colour: return glm::vec4(1.0f);
    case AnimatedProperty::Alpha: return glm::vec4(1.0f);
    case AnimatedProperty::Offset:
    case AnimatedProperty::Rotation: break;
    }
    return glm::vec4(0.0f);
}

// An axis that does not turn is left out: its factor would be the identity, and a crowd's sway
// turns one or two.
glm::quat RotationFromDegrees(const glm::vec3& degrees) {
    glm::vec3 radians = glm::radians(degrees);
    glm::quat turn(1.0f, 0.0f, 0.0f, 0.0f);
    if (radians.y != 0.0f) turn = glm::angleAxis(radians.y, glm::vec3(0, 1, 0));
    if (radians.x != 0.0f) turn = turn * glm::angleAxis(radians.x, glm::vec3(1, 0, 0));
    if (radians.z != 0.0f) turn = turn * glm::angleAxis(radians.z, glm::vec3(0, 0, 1));
    return turn;
}

glm::vec4 AnimationTrack::Sample(float time) const {
    if (Keys.empty()) return NeutralValue(Property);
    if (time <= Keys.front().Time) return Keys.front().Value;
    if (time >= Keys.back().Time) return Keys.back().Value;
    // The first key later than `time`; the one before it is at or before `time`.
    auto next = std::upper_bound(Keys.begin(), Keys.end(), time,
                                 [](float t, const AnimationKey& key) { return t < key.Time; });
    const AnimationKey& to = *next;
    const AnimationKey& from = *(next - 1);
    if (Interpolation == KeyInterpolation::Step) return from.Value;
    float span = to.Time - from.Time;
    float t = span > 0 ? (time - from.Time) / span : 1.0f;
    if (Interpolation == KeyInterpolation::EaseInOut) t = EaseValue(Ease::InOutSine, t);
    return glm::mix(from.Value, to.Value, t);
}

} // namespace Engine

#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

namespace Engine {

/// What a track moves on its part. Offset, scale and rotation are relative to the part's rest
/// pose; colour and alpha are absolute.
enum class AnimatedProperty {
    Offset,    ///< x, y, z added to the rest local position
    Scale,     ///< x, y, z multiplied with the rest local scale
    Rotation,  ///< euler degrees (x pitch, y yaw, z roll) turned on top of the rest local rotation
    Colour,    ///< r, g, b, a
    Alpha      ///< x: the alpha alone
};

/// How a track moves between two keys.
enum class KeyInterpolation {
    Linear,    ///< at an even pace
    Step,      ///< holds each key's value until the next key
    EaseInOut  ///< slow out of a key, slow into the next
};

/// A value at a time of the clip. Unused components are ignored (alpha reads only x).
struct AnimationKey {
    /// Seconds from the start of the clip.
    float Time = 0;
    /// The property's value there.
    glm::vec4 Value{0.0f};
};

/// One property of one part over the clip's time. `Part` is a path of child names from the
/// animator's object, separated by '/'; empty is the animator's own object.
struct AnimationTrack {
    /// The path of the part it moves.
    std::string Part;
    /// What it moves on the part.
    AnimatedProperty Property = AnimatedProperty::Offset;
    /// How it goes from key to key.
    KeyInterpolation Interpolation = KeyInterpolation::Linear;
    /// Keys in ascending time order.
    std::vector<AnimationKey> Keys{};

    /// The value at `time`: before the first key its value, after the last key the last value.
    /// @warning Keys must be sorted by time; a track without keys gives the property's neutral
    /// value (no offset, unit scale, no turn, white, opaque).
    glm::vec4 Sample(float time) const;
};

/// The value that leaves a part as it rests: what an empty track gives.
glm::vec4 NeutralValue(AnimatedProperty property);

/// The turn a rotation track's euler degrees stand for: yaw about y, then pitch about x, then
/// roll about z, in the part's own axes.
glm::quat RotationFromDegrees(const glm::vec3& degrees);

} // namespace Engine

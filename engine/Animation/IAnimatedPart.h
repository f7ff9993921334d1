#pragma once
#include "engine/Animation/AnimationTrack.h"

#include <glm/glm.hpp>

namespace Engine {

/// A component on an animated part that shows some animated properties itself: a UI element's
/// alpha, colour or anchored position. The animator asks the part's components first and falls
/// back to the part's transform for offset, scale and rotation, and to its `MeshRenderer`'s
/// material for colour and alpha. Values are absolute: the animator reads the rest value here
/// once, before a clip starts to drive it, combines it with the track (rest + offset, rest ×
/// scale, rest + degrees) and writes the result back, then writes the rest value again when no
/// state drives it.
/// Only the part's own components are asked; one destroyed later is no longer written.
class IAnimatedPart {
public:
    virtual ~IAnimatedPart() = default;

    /// Whether this component shows `property` (the animator asks once, when it binds its parts).
    virtual bool ShowsAnimated(AnimatedProperty property) const = 0;
    /// The value shown now: position or scale in x, y, z; euler degrees; rgba; alpha in x.
    virtual glm::vec4 AnimatedValue(AnimatedProperty property) const = 0;
    /// Shows `value`, in the same layout as `AnimatedValue`.
    virtual void SetAnimatedValue(AnimatedProperty property, const glm::vec4& value) = 0;
};

} // namespace Engine

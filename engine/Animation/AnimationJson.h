#pragma once
#include "engine/Animation/Animator.h"
#include "engine/Json/Json.h"

namespace Engine {

/// Animator controllers and clips as data. A controller file:
///
///   {
///     "DefaultState": "Idle",
///     "Parameters": [ { "Name": "IsMoving", "Type": "Bool", "Default": false },
///                     { "Name": "Jump", "Type": "Trigger" },
///                     { "Name": "Blend", "Type": "Float", "Default": 0.5 } ],
///     "BoolStates": [ { "Parameter": "IsMoving", "Value": true, "Clip": "Walk" } ],
///     "TriggerStates": [ { "Trigger": "Jump", "Clip": "Jump" } ],
///     "Clips": [
///       { "Name": "Walk", "Length": 0.6, "Loop": true,
///         "Tracks": [ { "Part": "Model/Body", "Property": "Offset", "Interpolation": "EaseInOut",
///                       "Keys": [ { "Time": 0, "Value": [0, 0, 0] }, { "Time": 0.3, "Value": [0, 0.1, 0] } ] } ] }
///     ]
///   }
///
/// Property is one of "Offset", "Scale", "Rotation" (euler degrees), "Colour" (r, g, b and an
/// optional a, which is otherwise 1) and "Alpha" (a single number); Interpolation one of
/// "Linear" (the default), "Step" and "EaseInOut"; Loop defaults to true. A value is a number or
/// an array of up to four numbers; the missing ones take the property's neutral value. Names are
/// matched without regard to case; members may be left out, except the clips' names.
class AnimationJson {
public:
    /// The controller described by `json`. Throws JsonError on a member of the wrong kind, an
    /// unknown property, parameter type or interpolation, or a clip without a name.
    static AnimatorController ReadController(const Json& json);
    /// One clip (the members of an element of "Clips"); keys are sorted by time.
    static AnimationClip ReadClip(const Json& json);
    /// One track (the members of an element of a clip's "Tracks"); keys are sorted by time.
    /// Throws JsonError on a member of the wrong kind, an unknown property or interpolation.
    static AnimationTrack ReadTrack(const Json& json);
};

} // namespace Engine

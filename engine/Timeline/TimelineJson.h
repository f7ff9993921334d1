#pragma once
#include "engine/Json/Json.h"
#include "engine/Timeline/Timeline.h"

namespace Engine {

/// Timelines as data. A timeline file:
///
///   {
///     "Duration": 4,
///     "Activations": [ { "Part": "Camera", "Spans": [ { "Start": 0, "End": 4 } ] } ],
///     "Moves": [ { "Part": "Camera", "Property": "Offset", "Interpolation": "EaseInOut",
///                  "Keys": [ { "Time": 0, "Value": [0, 0, 0] }, { "Time": 3, "Value": [0, 0, 6] } ] } ],
///     "Parameters": [ { "Part": "Walker", "Parameter": "IsMoving",
///                       "Keys": [ { "Time": 0, "Value": true }, { "Time": 3, "Value": false } ] } ],
///     "Signals": [ { "Time": 1, "Name": "OpenDoor" }, { "Time": 4, "Name": "Done" } ]
///   }
///
/// "Duration" is required, the lists may be left out. A move is an animation track, read as an
/// animator clip's tracks are (see AnimationJson), whose property is "Offset", "Scale" or
/// "Rotation". A parameter's keys are all booleans (a boolean parameter) or all numbers (a float
/// one). Times are seconds from 0; a signal lies within the duration, a span ends after it
/// starts. Names are matched without regard to case.
class TimelineJson {
public:
    /// The timeline described by `json`, with its keys and signals sorted by time.
    /// Throws JsonError naming where the fault lies ("Signals[1]: Time: 5 is above 4") on a
    /// missing duration, a member of the wrong kind, a time out of range, a span that ends before
    /// it starts, a move of another property, mixed parameter values, or a signal or parameter
    /// without a name.
    static Timeline Read(const Json& json);
};

} // namespace Engine

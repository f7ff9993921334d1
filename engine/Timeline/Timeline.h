#pragma once
#include "engine/Animation/Animator.h"
#include "engine/Animation/AnimationTrack.h"

#include <string>
#include <vector>

namespace Engine {

/// A stretch of timeline time during which an activation track's object is on: from `Start`
/// (included) to `End` (excluded), in seconds.
struct ActiveSpan {
    /// When the object goes on.
    float Start = 0;
    /// When it goes off again; past the timeline's duration it stays on at the end.
    float End = 0;
};

/// Switches one object on during its spans and off outside them, so that an object the timeline
/// shows (a cutscene camera, a stand-in character) exists only while it is wanted.
struct ActivationTrack {
    /// The object: a path of child names from the player's object, separated by '/'; empty is
    /// the player's own object.
    std::string Part;
    /// When it is on; anywhere else on the timeline it is off.
    std::vector<ActiveSpan> Spans{};

    /// Whether the object is on at `time`.
    bool ActiveAt(double time) const;
};

/// The value an animator parameter takes from `Time` on.
struct ParameterKey {
    /// Seconds from the start of the timeline.
    float Time = 0;
    /// The value: a float parameter's number, or a boolean one's 0 (false) or 1 (true).
    float Value = 0;
};

/// Sets one parameter of the `Animator` on its object: each key's value holds until the next
/// key; before the first key the track leaves the parameter alone.
struct ParameterTrack {
    /// The object with the animator, as `ActivationTrack::Part` names it.
    std::string Part;
    /// The parameter's name, as the animator's controller declares it.
    std::string Parameter;
    /// `Bool` or `Float`: which setter the values go to.
    AnimatorParameterType Type = AnimatorParameterType::Bool;
    /// Keys in ascending time order.
    std::vector<ParameterKey> Keys{};

    /// The key in force at `time`: the last one at or before it; null before the first.
    /// @warning Keys must be sorted by time.
    const ParameterKey* KeyAt(double time) const;
};

/// A named moment of a timeline; the player raises the handlers bound to its name when its
/// time is passed.
struct TimelineSignal {
    /// Seconds from the start, at most the duration.
    float Time = 0;
    /// The name handlers are bound to.
    std::string Name;
};

/// A timeline as data: what a cutscene does to the objects under its player, second by second.
/// `Moves` are animation tracks on the player's parts, as an animator's clips move them: offset,
/// scale and rotation relative to where the part rested when the player first found it.
struct Timeline {
    /// Seconds from the start to the end.
    float Duration = 0;
    /// Objects switched on and off.
    std::vector<ActivationTrack> Activations{};
    /// Parts moved along keys (offset, scale or rotation only).
    std::vector<AnimationTrack> Moves{};
    /// Animator parameters set.
    std::vector<ParameterTrack> Parameters{};
    /// Named moments, in any order (the player sorts them by time, keeping the order of equals).
    std::vector<TimelineSignal> Signals{};
};

} // namespace Engine

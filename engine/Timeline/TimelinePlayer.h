#pragma once
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"
#include "engine/Scene/Component.h"
#include "engine/Timeline/Timeline.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Animator;
class GameObject;

/// Whether a player's timeline runs.
enum class TimelineState {
    Stopped,  ///< at rest: its time does not move and no signal fires
    Playing   ///< its time moves with the game's, and the signals it passes fire
};

/// Plays a `Timeline` on the objects under its own: switches them on and off, moves them along
/// keys and sets their animators' parameters, and raises the handlers bound to each signal as its
/// time is passed. It runs in scaled game time from `Update`: while the game is stopped (a time
/// scale of 0) or its object is inactive it stands still.
///
/// Signals: while it plays, each signal fires once, in time order, when the time reaches or
/// passes it: by a frame (however long), by `SetTime` forward, by a skip to the end (`SetTime`
/// of the duration). `Play` fires the signals at the time it starts from. A jump back fires none;
/// the signals after the new time fire again when the time passes them again. A stopped player
/// fires nothing. A signal at the end fires once whether the end is played or jumped to.
///
/// Tracks show the time when the player is evaluated: at `Play`, in every frame it plays (after
/// that frame's signals), and when `Evaluate` is called. A frame that reaches the duration
/// evaluates the end and stops. Stopping leaves the objects as the last evaluation left them.
///
/// Parts are found by their paths, and their rest poses (what moves are relative to) taken,
/// on the first `Play` or `Evaluate` after `SetTimeline`; an object switched off by the timeline
/// is still found.
///
/// @warning Signal handlers, stopped handlers and the `OnEnable`/`OnDisable` hooks a track runs
/// may call back into this player. A handler that stops it, sets its time, plays it again or sets
/// its timeline ends the delivery under way: the remaining signals of the jump that called it do
/// not fire from there (a jump of its own fires what that jump passes), and the evaluation under
/// way goes no further. A frame then shows the player as the handler left it. A stopped handler
/// that plays a timeline of no length again never returns (each play ends at once).
class TimelinePlayer : public Component {
public:
    /// Replaces the timeline: the time goes back to 0 and the parts are looked up again on the
    /// next `Play` or `Evaluate`. A playing player stops: its stopped event is raised once the new
    /// timeline is in place (a handler that plays again plays the new one).
    void SetTimeline(Timeline timeline);
    /// The timeline as it was set, its signals sorted by time.
    const Timeline& GetTimeline() const { return _timeline; }
    /// The timeline's length in seconds.
    double Duration() const { return _timeline.Duration; }

    /// Whether it plays.
    TimelineState State() const { return _state; }
    /// The same as `State() == TimelineState::Playing`.
    bool IsPlaying() const { return _state == TimelineState::Playing; }
    /// Seconds from the start of the timeline; 0 once stopped.
    double CurrentTime() const { return _time; }

    /// Starts playing from the current time: fires the signals at that time, evaluates there,
    /// and stops at once when that is the end. Playing again while it plays changes nothing.
    void Play();
    /// Stops: the time goes back to 0, the objects stay as they are, and `OnStopped` is raised,
    /// once per stop (stopping a stopped player raises nothing).
    void Stop();
    /// Moves the time (clamped to 0 and the duration). While it plays, a move forward fires the
    /// signals it passes, before returning; a move back fires none. Tracks show the new time at the
    /// next evaluation; a playing player that was set to its end stops on the next frame. A skip
    /// to the end is `SetTime(Duration())`, `Evaluate()`, `Stop()`.
    void SetTime(double time);
    /// Shows the current time on the objects: switches them, poses them, sets the parameters.
    /// Fires no signal.
    void Evaluate();

    /// The handlers of the signals named `name` (made on first ask; names match exactly).
    /// @warning Asking for a new name allocates: bind handlers when the scene is built.
    Event<>& OnSignal(std::string_view name);
    /// Raised with this player on every stop: by `Stop`, a skip, or a frame that reaches the end.
    /// Not raised when the player is destroyed while it plays.
    Event<TimelinePlayer&> OnStopped;

    /// Moves a playing timeline `deltaTime` seconds on, fires what that passes, evaluates, and
    /// stops at the end; a step of 0 changes nothing. The frame loop calls it from `Update` with
    /// the game's delta time.
    void Advance(double deltaTime);

protected:
    void Update() override;

private:
    // One object the tracks name, shared by every track that names it.
    struct PartBinding {
        std::string Path;
        ObjectRef<GameObject> Target;
        glm::vec3 RestPosition{0.0f};
        glm::quat RestRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 RestScale{1.0f};
    };
    // A parameter track's animator and the hash of its parameter; no animator when it has no such
    // parameter.
    struct ParameterBinding {
        ObjectRef<Animator> Target;
        int Hash = 0;
    };

    void Bind();
    int BindPart(const std::string& path, std::string_view track);
    GameObject* Part(int index) const;
    void Pose(const AnimationTrack& track, int part);
    void Halt();
    void FireUpTo(double time);
    void EvaluateAndFinish();

    Timeline _timeline;
    TimelineState _state = TimelineState::Stopped;
    double _time = 0;
    std::size_t _nextSignal = 0;  // the first signal not yet fired in this pass
    // Changed by every call that moves the play (play, stop, set time, set timeline), so that a
    // delivery or an evaluation can tell that a handler took the player elsewhere.
    std::uint64_t _serial = 0;
    std::map<std::string, Event<>, std::less<>> _signalHandlers;

    bool _bound = false;
    std::vector<PartBinding> _parts;
    std::vector<int> _activationParts;  // per activation track: index into _parts, or -1
    std::vector<int> _moveParts;        // per move
    std::vector<ParameterBinding> _parameters;  // per parameter track
};

} // namespace Engine

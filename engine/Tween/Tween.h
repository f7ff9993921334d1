#pragma once
#include "engine/Core/Object.h"
#include "engine/Tween/Ease.h"

#include <cstdint>
#include <functional>

namespace Engine {

/// How a tween's loops follow each other.
enum class LoopType {
    Restart, // every loop starts again from the start value
    Yoyo     // every other loop runs backwards, back to the start value
};

// One animation over time. The tween system advances top-level tweens once per frame; a
// sequence drives the tweens placed in it. The base keeps the timing every tween shares (delay,
// loops, easing, completion, liveness); a subclass says what a point in time means: a property
// tween writes a value, a sequence moves its children.
//
// Tweens are made and configured through `Tweens` and their handles, not directly.
class Tween {
public:
    /// Loops: play forever.
    static constexpr int INFINITE_LOOPS = -1;

    virtual ~Tween() = default;

    /// The easing curve of each loop.
    Ease EaseType = Ease::OutQuad;
    /// Seconds before it starts.
    float Delay = 0;
    /// Plays in all (0 plays once); INFINITE_LOOPS runs forever.
    int Loops = 1;
    /// How the loops follow each other.
    LoopType Loop = LoopType::Restart;
    /// Advances by real frame time, also while the time scale is 0.
    bool Unscaled = false;
    /// What `Tweens::Kill(target)` matches.
    const void* Target = nullptr;
    /// Runs once when the last loop ends (see BasicTweenHandle::OnComplete).
    std::function<void()> Completed;

    /// Once `anchor` is gone the tween ends quietly, before it writes to anything again.
    void SetAnchor(const Object& anchor);

    /// Seconds of one loop.
    virtual float Length() const = 0;
    /// Delay plus every loop; infinite for endless loops.
    double FullDuration() const;

    /// Moves the tween to `elapsed` seconds after it was made (its delay included): starts it,
    /// writes its value and completes it as that time asks. A throwing writer kills it.
    /// @warning Runs the tween's getter, setter and completion inside the call; a killed tween
    /// or one whose anchor is gone does nothing.
    void GoTo(double elapsed);
    /// Moves the tween on by `deltaTime` seconds.
    void Advance(double deltaTime) { GoTo(_elapsed + deltaTime); }
    /// Back to its start value without completing or calling anything but its writer.
    virtual void Rewind();

    /// Ends it where it stands, without completing it.
    void Kill() { _killed = true; }
    /// Back to the moment it was made, alive again, its settings kept: `Tweens::Replay` runs it
    /// anew, reading its start value again when it starts. Nothing is written or called.
    void Restart() {
        ResetClock();
        _started = false;
        _killed = false;
    }
    /// Kills this tween (and, in a sequence, the tweens placed in it) when `target` matches;
    /// returns how many were killed.
    virtual int KillTarget(const void* target);

    /// Whether it was killed.
    bool IsKilled() const { return _killed; }
    /// Whether its last loop ended (a sequence moving back can undo it).
    bool IsComplete() const { return _complete; }
    /// Whether its delay has passed and it read its start.
    bool IsStarted() const { return _started; }
    /// Neither killed nor complete.
    bool IsActive() const { return !_killed && !_complete; }
    /// Whether it was anchored and the anchor is gone.
    bool AnchorLost() const { return _anchored && !_anchor; }
    /// Seconds since it was made, its delay included.
    double Elapsed() const { return _elapsed; }

    /// A tween placed in a sequence is driven by it and no longer by the system.
    bool IsNested() const { return _nested; }
    /// Hands the tween to a sequence; the system drops it from its own list.
    void MarkNested() { _nested = true; }

    /// Set when it was made during a tween step: it starts counting on the next frame.
    long CreatedFrame = -1;

protected:
    // Runs once, when the delay has passed: a property tween reads its start value here.
    virtual void Start() {}
    // Shows the point `easedFraction` of loop `loop` (for a yoyo's backward loops the fraction
    // already runs from 1 to 0).
    virtual void Render(std::int64_t loop, float easedFraction) = 0;

    // Back to the moment it was made, showing nothing.
    void ResetClock() {
        _elapsed = 0;
        _complete = false;
    }

private:
    friend class TweenSystem;

    int PlayedLoops() const { return Loops == 0 ? 1 : Loops; }
    void RenderGuarded(std::int64_t loop, float fraction);
    void FinishIfDone(bool finished);

    ObjectRef<const Object> _anchor;
    bool _anchored = false;
    double _elapsed = 0;
    bool _started = false;
    bool _complete = false;
    bool _killed = false;
    bool _nested = false;
    // In a system's list: a replayed tween is not listed twice.
    bool _listed = false;
};

} // namespace Engine

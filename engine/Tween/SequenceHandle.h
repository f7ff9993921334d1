#pragma once
#include "engine/Tween/BasicTweenHandle.h"
#include "engine/Tween/TweenHandle.h"

#include <functional>

namespace Engine {

class TweenSequence;

// Refers to a running sequence: places tweens and callbacks on its timeline, and offers the
// settings of every tween (loops, delay, ease, update mode, completion). A sequence handle
// converts to a TweenHandle, so a sequence can be placed in another one.
class SequenceHandle : public BasicTweenHandle<SequenceHandle> {
public:
    /// Refers to a sequence, or to none (see BasicTweenHandle).
    using BasicTweenHandle<SequenceHandle>::BasicTweenHandle;

    /// Places `tween` after everything placed so far. A tween that is gone, killed or placed
    /// already is refused with a warning; an endless one plays its loops once.
    SequenceHandle& Append(const TweenHandle& tween);
    /// Places `tween` alongside the tween appended, joined or inserted last.
    SequenceHandle& Join(const TweenHandle& tween);
    /// Places `tween` at `time` seconds from the sequence's start.
    SequenceHandle& Insert(float time, const TweenHandle& tween);
    /// Leaves `seconds` of nothing before whatever is appended next.
    SequenceHandle& AppendInterval(float seconds);
    /// Places a callback after everything placed so far.
    /// @warning It runs inside the frame's tween step, each time the sequence's time passes it.
    SequenceHandle& AppendCallback(std::function<void()> callback);

    /// The same sequence as a tween handle, to place it in another sequence.
    operator TweenHandle() const { return TweenHandle(Lock()); }

private:
    std::shared_ptr<TweenSequence> Sequence() const;
};

} // namespace Engine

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
    using BasicTweenHandle<SequenceHandle>::BasicTweenHandle;

    // After everything placed so far.
    SequenceHandle& Append(const TweenHandle& tween);
    // Alongside the tween appended, joined or inserted last.
    SequenceHandle& Join(const TweenHandle& tween);
    // At `time` seconds from the sequence's start.
    SequenceHandle& Insert(float time, const TweenHandle& tween);
    SequenceHandle& AppendInterval(float seconds);
    SequenceHandle& AppendCallback(std::function<void()> callback);

    operator TweenHandle() const { return TweenHandle(Lock()); }

private:
    std::shared_ptr<TweenSequence> Sequence() const;
};

} // namespace Engine

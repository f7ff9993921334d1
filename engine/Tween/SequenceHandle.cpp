/*
 * Forwards each timeline call to the sequence behind the handle; when there is none, the call does
 * nothing. Each call returns the handle itself, so a chain goes on either way.
 */
#include "engine/Tween/SequenceHandle.h"

#include "engine/Tween/TweenSequence.h"

namespace Engine {

std::shared_ptr<TweenSequence> SequenceHandle::Sequence() const {
    // Null both when Lock gives nothing and when its tween is no TweenSequence, so callers need
    // one test.
    return std::dynamic_pointer_cast<TweenSequence>(Lock());
}

SequenceHandle& SequenceHandle::Append(const TweenHandle& tween) {
    // A null from `tween.Lock()` is passed on; the sequence refuses it with a warning.
    if (auto sequence = Sequence()) sequence->Append(tween.Lock());
    return *this;
}

SequenceHandle& SequenceHandle::Join(const TweenHandle& tween) {
    if (auto sequence = Sequence()) sequence->Join(tween.Lock());
    return *this;
}

SequenceHandle& SequenceHandle::Insert(float time, const TweenHandle& tween) {
    if (auto sequence = Sequence()) sequence->Insert(time, tween.Lock());
    return *this;
}

SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
    if (auto sequence = Sequence()) sequence->AppendInterval(seconds);
    return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(std::function<void()> callback) {
    if (auto sequence = Sequence()) sequence->AppendCallback(std::move(callback));
    return *this;
}

} // namespace Engine

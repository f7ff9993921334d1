#pragma once
#include "engine/Core/Object.h"
#include "engine/Tween/Tween.h"

#include <algorithm>
#include <concepts>
#include <functional>
#include <memory>
#include <utility>

namespace Engine {

// The settings every tween handle offers, each returning the handle so that calls chain:
// `Tweens::To(get, set, 1.0f, 0.5f).SetEase(Ease::Linear).SetDelay(0.2f).OnComplete(done)`.
// A handle does not keep its tween alive: once the tween has ended or been killed, every call
// does nothing and `IsActive()` is false.
template <typename Self>
class BasicTweenHandle {
public:
    /// Refers to no tween: every call does nothing.
    BasicTweenHandle() = default;
    /// Refers to `tween` without keeping it alive.
    explicit BasicTweenHandle(std::weak_ptr<Tween> tween) : _tween(std::move(tween)) {}

    /// The easing curve of each loop.
    Self& SetEase(Ease ease) {
        if (auto tween = Lock()) tween->EaseType = ease;
        return Me();
    }

    /// Seconds to wait before the tween starts (negative is 0).
    Self& SetDelay(float seconds) {
        if (auto tween = Lock()) tween->Delay = std::max(0.0f, seconds);
        return Me();
    }

    /// `count` plays in all; Tween::INFINITE_LOOPS (-1) plays forever and never completes.
    Self& SetLoops(int count, LoopType type = LoopType::Restart) {
        if (auto tween = Lock()) {
            tween->Loops = count < 0 ? Tween::INFINITE_LOOPS : count;
            tween->Loop = type;
        }
        return Me();
    }

    /// With `unscaled` the tween runs on real frame time and goes on while the game is stopped.
    Self& SetUpdate(bool unscaled) {
        if (auto tween = Lock()) tween->Unscaled = unscaled;
        return Me();
    }

    /// What `Tweens::Kill(target)` matches; pass the same pointer there.
    Self& SetTarget(const void* target) {
        if (auto tween = Lock()) tween->Target = target;
        return Me();
    }

    /// A scene object or component as target also anchors the tween to its life.
    template <typename T>
        requires std::derived_from<T, Object>
    Self& SetTarget(const T* target) {
        SetTarget(static_cast<const void*>(target));
        if (target) SetAnchor(*target);
        return Me();
    }

    /// The tween ends quietly once `anchor` is gone.
    /// @warning Without an anchor, a tween whose getter or setter captures an object writes to
    /// it after it is gone: anchor every tween that touches a scene object.
    Self& SetAnchor(const Object& anchor) {
        if (auto tween = Lock()) tween->SetAnchor(anchor);
        return Me();
    }

    /// Runs once, when the last loop ends (never for a killed or endless tween). Replaces an
    /// earlier callback. A throw from it is logged and contained.
    /// @warning It runs inside the frame's tween step: tweens it makes start on the next frame.
    Self& OnComplete(std::function<void()> callback) {
        if (auto tween = Lock()) tween->Completed = std::move(callback);
        return Me();
    }

    /// Stops the tween where it stands, without completing it.
    void Kill() {
        if (auto tween = Lock()) tween->Kill();
    }

    /// Whether the tween still runs: neither ended nor killed.
    bool IsActive() const {
        auto tween = Lock();
        return tween && tween->IsActive();
    }

    /// The tween, kept alive while the pointer is held; null once it has been dropped.
    std::shared_ptr<Tween> Lock() const { return _tween.lock(); }

private:
    Self& Me() { return static_cast<Self&>(*this); }

    std::weak_ptr<Tween> _tween;
};

} // namespace Engine

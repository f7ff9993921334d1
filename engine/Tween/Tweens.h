#pragma once
#include "engine/Tween/PropertyTween.h"
#include "engine/Tween/SequenceHandle.h"
#include "engine/Tween/TweenHandle.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <memory>
#include <type_traits>

namespace Engine {

class Transform;

// Making tweens. Every tween runs on the current TweenSystem and eases out-quadratically unless
// set otherwise; each call returns a handle for further settings:
//
//   Tweens::To([&] { return bar.FillAmount; }, [&](float v) { bar.FillAmount = v; }, 1.0f, 0.5f)
//       .SetEase(Ease::InOutQuad).SetTarget(&bar).OnComplete([] { ... });
//   Tweens::Kill(&bar); // stops every tween on the bar where it stands
//
// Settings: SetEase, SetDelay, SetLoops(count, LoopType::Restart or Yoyo; -1 forever),
// SetUpdate(true) for real time (runs while the game is stopped), SetTarget (a scene object or
// component as target also anchors the tween: it ends quietly once that is gone), SetAnchor,
// OnComplete, Kill. Sequences chain tweens on one timeline:
//
//   Tweens::Sequence().Append(grow).Join(fade).AppendInterval(0.2f).AppendCallback(done);
//
// Values: float, glm::vec2, glm::vec3, glm::vec4 (colours), glm::quat (turned the short way).
// Without a running TweenSystem a tween is dropped with an error in the log and an empty handle.
class Tweens {
public:
    /// The value type a getter gives.
    template <typename Getter>
    using ValueOf = std::decay_t<std::invoke_result_t<Getter&>>;

    /// Tweens what `getter` reads and `setter` writes to `end` over `duration` seconds.
    /// @warning Neither target nor anchor is set: a getter or setter that captures a scene object
    /// needs SetTarget or SetAnchor, or it writes to the object after it is gone.
    template <typename Getter, typename Setter>
    static TweenHandle To(Getter getter, Setter setter, const ValueOf<Getter>& end, float duration) {
        using T = ValueOf<Getter>;
        return Register(std::make_shared<PropertyTween<T>>(std::function<T()>(std::move(getter)),
                                                           std::function<void(T)>(std::move(setter)), end, duration));
    }

    /// The transform's local scale; target: the transform, anchored to its object.
    static TweenHandle Scale(Transform& transform, const glm::vec3& end, float duration);
    /// The transform's world rotation; target: the transform, anchored to its object.
    static TweenHandle Rotate(Transform& transform, const glm::quat& end, float duration);
    /// A colour, through its owner's getter and setter (no target or anchor, as with To).
    static TweenHandle Color(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter,
                             const glm::vec4& end, float duration);
    /// An image's fill amount (0 to 1), through the image's own getter and setter (no target
    /// or anchor, as with To).
    static TweenHandle FillAmount(std::function<float()> getter, std::function<void(float)> setter, float end,
                                  float duration);
    /// A scroll view's normalised position, through the view's own getter and setter (no target
    /// or anchor, as with To).
    static TweenHandle ScrollPosition(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter,
                                      const glm::vec2& end, float duration);

    /// An empty sequence to fill with Append, Join, Insert, AppendInterval and AppendCallback.
    static SequenceHandle Sequence();

    /// Kills every tween on `target` where it stands (no completion); returns how many.
    static int Kill(const void* target);

    /// Runs a tween made by hand on the current system; an empty handle, with an error logged,
    /// when none runs.
    static TweenHandle Register(std::shared_ptr<Tween> tween);
    /// Runs a tween kept by its owner again from its start (see Tween::Restart), whether it
    /// ended, was killed or still runs: a change that comes often then reuses one tween and
    /// touches no heap. An empty handle, with an error logged, when no system runs.
    static TweenHandle Replay(const std::shared_ptr<Tween>& tween);
};

} // namespace Engine

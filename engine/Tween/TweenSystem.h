#pragma once
#include "engine/Core/FrameSystem.h"
#include "engine/Tween/Tween.h"

#include <memory>
#include <vector>

namespace Engine {

// Runs the tweens, in the frame loop's tween phase (after LateUpdate, before drawing), once its
// owner adds it to the application (`AddSystem`). It is the system that `Tweens` uses until it
// is destroyed (the one made before it, if any, takes over again).
//
// Each frame every tween advances by the frame's scaled time, or by its real time when set to
// unscaled; a tween made earlier in the frame takes that frame's step, one made by a callback
// during the step starts on the next frame. A tween whose anchor
// is gone is dropped quietly. Every getter, setter and callback runs inside the exception
// guard: a throwing getter or setter ends its tween, a throwing callback only itself.
class TweenSystem : public IFrameSystem {
public:
    /// Joins the running application's frame loop (with a warning when none runs) and becomes
    /// the system in use.
    TweenSystem();
    /// Leaves the frame loop and hands the use back to the system made before it.
    /// @warning Systems end in the reverse order of their making.
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    /// The system `Tweens` uses, or null when none runs.
    static TweenSystem* Current();

    /// Runs `tween` from this frame's step on (the next frame's, when added during a step).
    void Add(std::shared_ptr<Tween> tween);
    /// Kills every tween (also inside sequences) whose target is `target`; returns how many.
    int Kill(const void* target);
    /// Kills every tween, without completing any.
    void KillAll();
    /// Top-level tweens and sequences still running.
    int ActiveCount() const;

    /// The tween phase.
    FramePhases Phases() const override { return {FramePhase::Tweens}; }
    /// Advances every tween by the frame's time and drops those that ended.
    void OnTweens() override;

private:
    std::vector<std::shared_ptr<Tween>> _tweens;
    TweenSystem* _previous = nullptr;
    bool _advancing = false;
};

} // namespace Engine

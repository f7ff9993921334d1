#pragma once

namespace Engine {

// A platform module that takes part in the frame loop (physics, tweens, drawing, input...).
// The application calls the hooks in frame order.
class IFrameSystem {
public:
    virtual ~IFrameSystem() = default;
    virtual void OnInput() {}
    virtual void OnFixedStep(float step) {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnTweens() {}
    virtual void OnDraw() {}
    virtual void OnEndOfFrame() {}
};

} // namespace Engine

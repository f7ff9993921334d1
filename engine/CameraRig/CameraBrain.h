#pragma once
#include "engine/CameraRig/CameraPose.h"
#include "engine/Scene/Component.h"
#include "engine/Core/Object.h"
#include "engine/Tween/Ease.h"

namespace Engine {

class VirtualCamera;

/// Sits on the object of the real camera and moves it to the shot of the live virtual camera:
/// the active one of the highest priority (see VirtualCamera). When the live camera changes it
/// blends from where the real camera was to the new shot over `BlendTime`, and ends exactly on
/// it. The first shot is a cut. Runs in `LateUpdate`, in game time; without an active virtual
/// camera it leaves its object alone. It only moves a transform: the renderer's camera reads it.
class CameraBrain : public Component {
public:
    /// Seconds of a blend between two cameras; 0 cuts.
    float BlendTime = 0.5f;
    /// The curve of the blend.
    Ease BlendCurve = Ease::InOutSine;

    /// The camera shown now (or blended to), or null while no virtual camera is active.
    VirtualCamera* LiveCamera() const { return _live.Get(); }
    /// Whether a blend is under way.
    bool IsBlending() const { return _blending; }
    /// The pose written in the last update.
    const CameraPose& Pose() const { return _pose; }

    /// Updates the active cameras and moves this object; the frame loop calls it from
    /// `LateUpdate` with the game's delta time.
    /// @warning Walks every active virtual camera to choose the live one.
    void Advance(float deltaTime);

protected:
    void LateUpdate() override;

private:
    static VirtualCamera* Choose();

    ObjectRef<VirtualCamera> _live;
    CameraPose _pose;
    CameraPose _blendFrom;
    float _blendElapsed = 0;
    bool _blending = false;
    bool _hasPose = false;
};

} // namespace Engine

#include "engine/CameraRig/CameraBrain.h"

#include "engine/CameraRig/VirtualCamera.h"
#include "engine/Core/Time.h"

namespace Engine {

VirtualCamera* CameraBrain::Choose() {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : VirtualCamera::ActiveCameras()) {
        // Among equals the latest switched on wins: the list is in the order of switching on.
        if (best == nullptr || camera->Priority >= best->Priority) best = camera;
    }
    return best;
}

void CameraBrain::Advance(float deltaTime) {
    for (VirtualCamera* camera : VirtualCamera::ActiveCameras()) camera->UpdatePose(deltaTime);
    VirtualCamera* live = Choose();
    if (live == nullptr) {
        _live.Reset();
        _blending = false;
        return;
    }

    if (live != _live.Get()) {
        // Blend from wherever the real camera is now, which is mid-way when a blend is cut short.
        _blending = _hasPose && BlendTime > 0;
        _blendFrom = _hasPose ? _pose : CameraPose::Of(GetTransform());
        _blendElapsed = 0;
        _live = live;
    }
    if (_blending) {
        _blendElapsed += deltaTime;
        if (_blendElapsed >= BlendTime) _blending = false;
    }
    _pose = _blending ? CameraPose::Blend(_blendFrom, live->Pose(), EaseValue(BlendCurve, _blendElapsed / BlendTime))
                      : live->Pose();
    _hasPose = true;
    _pose.WriteTo(GetTransform());
}

void CameraBrain::LateUpdate() { Advance(Time::DeltaTime()); }

} // namespace Engine

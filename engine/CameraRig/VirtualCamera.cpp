/*
 * Keeps the list of switched-on cameras and works out the pose of each at most once a frame.
 * Enabling and disabling maintain the list that the brain walks. An update starts from the
 * camera's own transform, lets the subclass place it, aims it and writes the result back.
 */
#include "engine/CameraRig/VirtualCamera.h"

#include "engine/Core/Time.h"
#include "engine/Scene/GameObject.h"

#include <algorithm>

namespace Engine {

namespace {

std::vector<VirtualCamera*>& Registry() {
    static std::vector<VirtualCamera*> cameras;
    return cameras;
}

void Unregister(VirtualCamera* camera) {
    auto& cameras = Registry();
    cameras.erase(std::remove(cameras.begin(), cameras.end(), camera), cameras.end());
}

} // namespace

VirtualCamera::~VirtualCamera() { Unregister(this); }

const std::vector<VirtualCamera*>& VirtualCamera::ActiveCameras() { return Registry(); }

void VirtualCamera::SetFollow(Transform* target) {
    // Holds the owning object through a reference that `Follow` checks on each call, not a bare
    // transform pointer.
    _follow = target ? &target->Owner() : nullptr;
    _snap = true;
}

Transform* VirtualCamera::Follow() const {
    GameObject* target = _follow.Get();
    return target ? &target->GetTransform() : nullptr;
}

void VirtualCamera::SetLookAt(Transform* target) { _lookAt = target ? &target->Owner() : nullptr; }

Transform* VirtualCamera::LookAt() const {
    GameObject* target = _lookAt.Get();
    return target ? &target->GetTransform() : nullptr;
}

void VirtualCamera::Awake() { _pose = CameraPose::Of(GetTransform()); }

void VirtualCamera::OnEnable() {
    // Removed before it is added, so a camera is listed once and goes to the end, where it wins
    // ties.
    Unregister(this);
    Registry().push_back(this);
    _snap = true;
}

void VirtualCamera::OnDisable() { Unregister(this); }

void VirtualCamera::UpdatePose(float deltaTime) {
    // A second update in the same frame would apply the damping twice.
    if (_updatedFrame == Time::FrameCount()) return;
    _updatedFrame = Time::FrameCount();
    // The camera's own transform holds the last pose, so that damping goes on from there and a
    // camera without targets stays where it was put.
    CameraPose own = CameraPose::Of(GetTransform());
    _pose = own;
    if (Transform* follow = Follow()) {
        _pose.Position = WorkOutPosition(follow->Position(), own.Position, deltaTime, _snap);
        // Cleared only once a position was worked out, so a snap asked for without a target waits
        // for one.
        _snap = false;
    }
    if (Transform* lookAt = LookAt()) {
        // Aims from the new position, so this must follow the placement above.
        _pose.Rotation = CameraPose::LookRotation(lookAt->Position() - _pose.Position, own.Rotation);
    }
    _pose.WriteTo(GetTransform());
}

} // namespace Engine

#pragma once
#include "engine/CameraRig/CameraPose.h"
#include "engine/Scene/Component.h"
#include "engine/Core/Object.h"

#include <vector>

namespace Engine {

class GameObject;
class Transform;

/// A camera position that a `CameraBrain` may show: the shape of a shot around a target, not a
/// lens. Switching shots is switching camera objects on and off: the brain shows the active one
/// of the highest priority (the latest switched on among equals) and blends to a new one. The
/// brain updates its cameras in its `LateUpdate`, after gameplay has moved their targets; a
/// camera writes its pose to its own transform too.
///
/// @warning Virtual cameras do not move by themselves: without a `CameraBrain` in a loaded scene
/// they stay where they are.
class VirtualCamera : public Component {
public:
    /// Leaves the list of active cameras.
    ~VirtualCamera() override;

    /// The brain shows the active camera of the highest priority.
    int Priority = 10;

    /// What the camera moves with (null: it stays where it is); the next update jumps to the
    /// new shot without damping.
    void SetFollow(Transform* target);
    /// The follow target, or null (also once its object is gone).
    Transform* Follow() const;
    /// What the camera aims at (null: it keeps its own rotation).
    void SetLookAt(Transform* target);
    /// The look-at target, or null (also once its object is gone).
    Transform* LookAt() const;

    /// The pose worked out by the last update.
    const CameraPose& Pose() const { return _pose; }
    /// Jumps to the shot at the next update, without damping (as when it is switched on).
    void Snap() { _snap = true; }

    /// Works out this frame's pose; once per frame however many brains ask.
    void UpdatePose(float deltaTime);

    /// Active and enabled cameras, in the order they were switched on.
    /// @warning Changes as cameras are switched on and off: copy it before doing so while walking it.
    static const std::vector<VirtualCamera*>& ActiveCameras();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// The camera's position for this frame, given its follow target's position and its own
    /// position of the last frame; `snap` asks for no damping. Only called with a follow target.
    virtual glm::vec3 WorkOutPosition(const glm::vec3& target, const glm::vec3& current, float deltaTime,
                                      bool snap) = 0;

private:
    ObjectRef<GameObject> _follow;
    ObjectRef<GameObject> _lookAt;
    CameraPose _pose;
    long _updatedFrame = -1;
    bool _snap = true;
};

} // namespace Engine

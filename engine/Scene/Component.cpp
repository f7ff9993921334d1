/*
 * Drives a component's hooks from its state flags. `SyncLifecycle` compares what the component
 * should be with what its hooks were last told, and runs only the hooks that close the gap.
 * `Start` is queued with the scene manager and comes back through `RunStart`; `RunDestroy` closes
 * the sequence. Routines are passed on to the world's scheduler with the component as owner.
 */
#include "engine/Scene/Component.h"

#include "engine/Core/Guard.h"
#include "engine/Core/Log.h"
#include "engine/Scene/GameObject.h"
#include "engine/Scene/World.h"

namespace Engine {

Component::~Component() {
    if (_phaseManager) _phaseManager->LeavePhases(*this);
    // A component that was never attached has no owner to reach a world through.
    if (_owner) GetWorld().Routines().StopOwnedBy(*this);
}

World& Component::GetWorld() const { return _owner->GetScene().GetWorld(); }

Transform& Component::GetTransform() const { return _owner->GetTransform(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    SyncLifecycle();
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && !_destroyed && _owner && _owner->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // `_enabled` isn't asked: a disabled component on an active object may still start routines.
    if (!_owner || !_owner->ActiveInHierarchy() || _destroyed) {
        Log::Error("Routine couldn't be started because the object is inactive");
        return {};
    }
    return GetWorld().Routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle handle) {
    if (_owner) GetWorld().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    if (_owner) GetWorld().Routines().StopOwnedBy(*this);
}

void Component::SyncLifecycle() {
    if (_destroyed || !_owner) return;
    // Once the owner's destroy hooks have begun it counts as inactive, so a component added by one
    // of them doesn't wake.
    bool active = _owner->ActiveInHierarchy() && !_owner->_destroyHooksRun;
    if (active && !_awakened) {
        // Each flag is set before its hook, so a hook that comes back here doesn't run itself
        // again.
        _awakened = true;
        Contain("Awake", [&] { Awake(); });
        if (_destroyed) return;
        // `Awake` may have switched the object off, in which case `OnEnable` must not follow.
        active = _owner->ActiveInHierarchy();
    }
    bool wanted = active && _enabled && _awakened;
    if (wanted && !_enableInvoked) {
        _enableInvoked = true;
        Contain("OnEnable", [&] { OnEnable(); });
        // Switching off and on again before the queue runs must not queue a second start.
        if (!_started && !_startQueued) {
            _startQueued = true;
            GetWorld().Scenes().QueueStart(*this);
        }
    } else if (!wanted && _enableInvoked) {
        _enableInvoked = false;
        Contain("OnDisable", [&] { OnDisable(); });
    }
}

void Component::RunStart() {
    // Cleared even when the start is skipped, so that the next `OnEnable` can queue it again.
    _startQueued = false;
    if (_started || !IsActiveAndEnabled()) return;
    _started = true;
    Contain("Start", [&] { Start(); });
}

void Component::RunDestroy() {
    if (_destroyed) return;
    StopAllRoutines();
    if (_enableInvoked) {
        _enableInvoked = false;
        Contain("OnDisable", [&] { OnDisable(); });
    }
    // Set between the two hooks: from here on `StartRoutine` refuses and `SyncLifecycle` does
    // nothing, even when called from `OnDestroy`.
    _destroyed = true;
    // Only components that woke up get a destroy hook.
    if (_awakened) Contain("OnDestroy", [&] { OnDestroy(); });
}

} // namespace Engine

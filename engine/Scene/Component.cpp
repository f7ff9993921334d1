#include "engine/Scene/Component.h"

#include "engine/App/Application.h"
#include "engine/Core/Guard.h"
#include "engine/Scene/GameObject.h"
#include "engine/Scene/SceneManager.h"

namespace Engine {

Component::~Component() {
    if (_phaseManager) _phaseManager->LeavePhases(*this);
    if (Application::HasCurrent()) Application::Current().Routines().StopOwnedBy(*this);
}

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
    if (!_owner || !_owner->ActiveInHierarchy() || _destroyed) {
        Log::Error("Routine couldn't be started because the object is inactive");
        return {};
    }
    return Application::Current().Routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle handle) {
    if (Application::HasCurrent()) Application::Current().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    if (Application::HasCurrent()) Application::Current().Routines().StopOwnedBy(*this);
}

void Component::SyncLifecycle() {
    if (_destroyed || !_owner) return;
    bool active = _owner->ActiveInHierarchy() && !_owner->_destroyHooksRun;
    if (active && !_awakened) {
        _awakened = true;
        Contain("Awake", [&] { Awake(); });
        if (_destroyed) return;
        active = _owner->ActiveInHierarchy();
    }
    bool wanted = active && _enabled && _awakened;
    if (wanted && !_enableInvoked) {
        _enableInvoked = true;
        Contain("OnEnable", [&] { OnEnable(); });
        if (!_started && !_startQueued && Application::HasCurrent()) {
            _startQueued = true;
            Application::Current().Scenes().QueueStart(*this);
        }
    } else if (!wanted && _enableInvoked) {
        _enableInvoked = false;
        Contain("OnDisable", [&] { OnDisable(); });
    }
}

void Component::RunStart() {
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
    _destroyed = true;
    // Only components that woke up get a destroy hook.
    if (_awakened) Contain("OnDestroy", [&] { OnDestroy(); });
}

} // namespace Engine

/*
 * Switches between two cameras by activating one's object and deactivating the other's, and turns
 * a tilt value into the follow camera's depth offset. The cameras and the tilt manager have to be
 * set before Awake, which applies the current tilt, subscribes to its changes and shows the follow
 * camera. From then on Update turns the idle camera while the idle flag is up, and OnDestroy ends
 * the subscription.
 */
#include "GamePlay/Camera/CameraController.h"

#include "UI/Managers/Components/Orientation/CameraTiltManager.h"

#include "engine/CameraRig/FollowCamera.h"
#include "engine/CameraRig/OrbitCamera.h"
#include "engine/Container/Container.h"
#include "engine/Core/Log.h"
#include "engine/Core/Time.h"
#include "engine/Scene/GameObject.h"

namespace Camera {

using UI::Managers::Components::Orientation::CameraTiltManager;

void CameraController::SetCameras(Engine::FollowCamera& mainCamera, Engine::OrbitCamera& afkCamera) {
    _mainCamera = mainCamera;
    _afkCamera = afkCamera;
}

void CameraController::Construct(CameraTiltManager& cameraTiltManager) { _cameraTiltManager = &cameraTiltManager; }

void CameraController::Inject(Engine::Container& container) { Construct(container.Resolve<CameraTiltManager>()); }

void CameraController::Awake() {
    _transposer = _mainCamera.Get();
    if (_cameraTiltManager) {
        ChangeCameraZOffset(_cameraTiltManager->CameraZOffsetValue);
        // The callback captures this controller, so the handle is kept for OnDestroy; without the
        // removal a later tilt change would call into a destroyed object.
        _tiltHandle = _cameraTiltManager->OnTiltChanged += [this](float value) { ChangeCameraZOffset(value); };
    }
    if (_mainCamera) SwitchCamera(*_mainCamera);
}

void CameraController::OnDestroy() {
    if (_cameraTiltManager && _tiltHandle) _cameraTiltManager->OnTiltChanged -= _tiltHandle;
    _tiltHandle = {};
}

void CameraController::Follow(Engine::Transform& following) {
    for (Engine::VirtualCamera* camera : {static_cast<Engine::VirtualCamera*>(_mainCamera.Get()),
                                          static_cast<Engine::VirtualCamera*>(_afkCamera.Get())}) {
        if (!camera) continue;
        camera->SetFollow(&following);
        camera->SetLookAt(&following);
    }
}

void CameraController::ActivateAfkCamera() {
    if (!_afkCamera) {
        Engine::Log::Error("CameraController has no idle camera");
        return;
    }
    _afkCamera->HorizontalAxisValue = 0.0f;
    SwitchCamera(*_afkCamera);
    // Set after the switch because SwitchCamera clears the flag; in the other order the orbit
    // would stand still.
    _isAfk = true;
}

void CameraController::ActivateGameplayCamera() {
    if (_mainCamera) SwitchCamera(*_mainCamera);
}

void CameraController::ChangeCameraZOffset(float value) {
    // Only the depth component follows the tilt; the scene's height and side offsets stay.
    if (_transposer) _transposer->FollowOffset.z = CameraTiltManager::ZOffsetFor(value);
}

void CameraController::Update() {
    // Scaled by the frame's time, so the speed does not depend on the frame rate: at the default
    // 10, a frame of 0.02 seconds adds 0.2.
    if (_isAfk && _afkCamera) _afkCamera->HorizontalAxisValue += _afkRotationSpeed * Engine::Time::DeltaTime();
}

void CameraController::SwitchCamera(Engine::VirtualCamera& camera) {
    _isAfk = false;
    if (_mainCamera) _mainCamera->Owner().SetActive(false);
    if (_afkCamera) _afkCamera->Owner().SetActive(false);
    camera.Owner().SetActive(true);
}

} // namespace Camera

#pragma once
#include "engine/Core/Event.h"
#include "engine/Scene/Component.h"
#include "engine/Core/Object.h"

namespace Engine {
class FollowCamera;
class OrbitCamera;
class VirtualCamera;
class Transform;
}
namespace UI::Managers::Components::Orientation {
class CameraTiltManager;
}

namespace Camera {

// Sits on the battle scene's main camera and drives its two shots: the follow camera that trails
// the character during play, and the orbiting camera that circles it while the player is idle.
// The tilt setting sets the follow camera's distance, live, so a change made in the settings
// during a battle moves the camera at once.
class CameraController : public Engine::Component {
public:
    static constexpr float DEFAULT_AFK_ROTATION_SPEED = 10.0f;

    /// The scene's two shots; set by the scene's template before the controller wakes.
    void SetCameras(Engine::FollowCamera& mainCamera, Engine::OrbitCamera& afkCamera);
    /// Orbit-axis degrees per second of game time while idle.
    void SetAfkRotationSpeed(float speed) { _afkRotationSpeed = speed; }

    void Construct(UI::Managers::Components::Orientation::CameraTiltManager& cameraTiltManager);
    void Inject(Engine::Container& container) override;

    /// Both shots follow and look at `following`.
    void Follow(Engine::Transform& following);
    /// Restarts the orbit at 0 and shows it.
    void ActivateAfkCamera();
    /// Shows the follow camera.
    void ActivateGameplayCamera();
    /// Moves the follow camera's depth offset for a tilt value (clamped to 0..1).
    void ChangeCameraZOffset(float value);

    bool IsAfk() const { return _isAfk; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SwitchCamera(Engine::VirtualCamera& camera);

    Engine::ObjectRef<Engine::FollowCamera> _mainCamera;
    Engine::ObjectRef<Engine::OrbitCamera> _afkCamera;
    float _afkRotationSpeed = DEFAULT_AFK_ROTATION_SPEED;
    UI::Managers::Components::Orientation::CameraTiltManager* _cameraTiltManager = nullptr;
    Engine::FollowCamera* _transposer = nullptr;
    Engine::EventHandle _tiltHandle;
    bool _isAfk = true;
};

} // namespace Camera

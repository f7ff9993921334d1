#include "Content/BattleStageContent.h"

#include "GamePlay/Camera/CameraController.h"

#include "engine/CameraRig/CameraBrain.h"
#include "engine/CameraRig/FollowCamera.h"
#include "engine/CameraRig/OrbitCamera.h"
#include "engine/Render/Camera.h"
#include "engine/Render/DirectionalLight.h"
#include "engine/Render/Sky.h"
#include "engine/Scene/GameObject.h"
#include "engine/Scene/Scene.h"

#include <glm/gtc/quaternion.hpp>

namespace Content {

namespace {

void BuildCameraRig(Engine::Scene& scene) {
    Engine::GameObject& follow = scene.CreateObject(BattleStageContent::FOLLOW_CAMERA);
    auto& followCamera = follow.AddComponent<Engine::FollowCamera>();
    // Above and behind: the corridor runs to the right of the screen, the joystick's up is away
    // from the camera. The depth is the tilt setting's (the controller writes it).
    followCamera.FollowOffset = {0.0f, BattleStageContent::FOLLOW_HEIGHT, -5.5f};
    followCamera.Damping = {0.25f, 0.4f, 0.4f};

    Engine::GameObject& afk = scene.CreateObject(BattleStageContent::AFK_CAMERA);
    auto& afkCamera = afk.AddComponent<Engine::OrbitCamera>();
    afkCamera.Radius = 7.0f;
    afkCamera.Height = 4.0f;
    afk.SetActive(false);

    Engine::GameObject& main = scene.CreateObject(BattleStageContent::MAIN_CAMERA);
    auto& camera = main.AddComponent<Engine::Camera>();
    camera.FieldOfView = BattleStageContent::FIELD_OF_VIEW;
    camera.Far = 200.0f;
    main.AddComponent<Engine::CameraBrain>().BlendTime = 0.8f;
    main.AddComponent<Camera::CameraController>().SetCameras(followCamera, afkCamera);
}

Engine::Sky& BuildLighting(Engine::Scene& scene) {
    Engine::GameObject& sun = scene.CreateObject(BattleStageContent::SUN);
    // From the upper left and behind the camera, so that shadows fall forward and to the right,
    // where the player sees them beside what casts them.
    sun.GetTransform().LocalRotation =
        glm::quatLookAtLH(glm::normalize(glm::vec3(0.45f, -1.0f, 0.55f)), glm::vec3(0, 1, 0));
    auto& light = sun.AddComponent<Engine::DirectionalLight>();
    light.Intensity = 1.05f;
    light.ShadowStrength = 0.7f;

    // Its colours are the selected theme's: the map manager sets them.
    return scene.CreateObject(BattleStageContent::SKY).AddComponent<Engine::Sky>();
}

} // namespace

Engine::Sky& BattleStageContent::Build(Engine::Scene& scene) {
    BuildCameraRig(scene);
    return BuildLighting(scene);
}

} // namespace Content

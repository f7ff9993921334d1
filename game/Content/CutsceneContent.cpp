#include "Content/CutsceneContent.h"

#include "Content/CharacterContent.h"
#include "Content/ContentFiles.h"
#include "GamePlay/GameSystem.h"

#include "engine/Animation/Animator.h"
#include "engine/CameraRig/FollowCamera.h"
#include "engine/Scene/GameObject.h"
#include "engine/Scene/Scene.h"
#include "engine/Timeline/TimelineJson.h"
#include "engine/Timeline/TimelinePlayer.h"

#include <glm/gtc/quaternion.hpp>

namespace Content {

namespace {

// Read once: every battle scene plays the same timelines.
const Engine::Timeline& StartTimeline() {
    static const Engine::Timeline timeline =
        CutsceneContent::ReadTimeline(ContentFiles::Path(CutsceneContent::START_TIMELINE_FILE));
    return timeline;
}

const Engine::Timeline& EndTimeline() {
    static const Engine::Timeline timeline =
        CutsceneContent::ReadTimeline(ContentFiles::Path(CutsceneContent::END_TIMELINE_FILE));
    return timeline;
}

Engine::GameObject& Part(Engine::GameObject& parent, const char* name, const glm::vec3& position) {
    Engine::GameObject& part = Engine::GameObject::Create(name, &parent.GetTransform());
    part.GetTransform().SetLocalPosition(position);
    return part;
}

// Switched off until its timeline switches it on; it looks at `lookAt` from where the timeline
// moves it.
void CutsceneCamera(Engine::GameObject& root, const glm::vec3& position, Engine::Transform& lookAt) {
    Engine::GameObject& camera = Part(root, CutsceneContent::CAMERA, position);
    auto& shot = camera.AddComponent<Engine::FollowCamera>();
    shot.Priority = CutsceneContent::CAMERA_PRIORITY;
    shot.SetLookAt(&lookAt);
    camera.SetActive(false);
}

Engine::TimelinePlayer& Player(Engine::Scene& scene, const char* name, const Engine::Timeline& timeline) {
    Engine::GameObject& root = scene.CreateObject(name);
    auto& player = root.AddComponent<Engine::TimelinePlayer>();
    player.SetTimeline(timeline);
    return player;
}

// At the start point: the camera leaves the character's place for the start door behind it.
Engine::TimelinePlayer& StartCutscene(Engine::Scene& scene) {
    Engine::TimelinePlayer& player = Player(scene, CutsceneContent::START_CUTSCENE, StartTimeline());
    Engine::GameObject& focus = Part(player.Owner(), CutsceneContent::FOCUS, {0, 1, 0});
    CutsceneCamera(player.Owner(), {5, 7, -10}, focus.GetTransform());
    return player;
}

// Placed before the end door when the cutscene starts: a stand-in of the character walks along
// the corridor (+x) through the door.
Engine::TimelinePlayer& EndCutscene(Engine::Scene& scene) {
    Engine::TimelinePlayer& player = Player(scene, CutsceneContent::END_CUTSCENE, EndTimeline());
    Engine::GameObject& character = Part(player.Owner(), CutsceneContent::CHARACTER, {0, 0, 0});
    character.GetTransform().LocalRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    character.AddComponent<Engine::Animator>().SetController(CharacterContent::CharacterAnimator());
    CharacterContent::BuildModel(Engine::GameObject::Create("Model", &character.GetTransform()));
    character.SetActive(false);
    CutsceneCamera(player.Owner(), {-2, 5, -8}, character.GetTransform());
    return player;
}

} // namespace

Engine::Timeline CutsceneContent::ReadTimeline(const std::filesystem::path& file) {
    return ContentFiles::Read(file, Engine::TimelineJson::Read);
}

void CutsceneContent::Build(Engine::Scene& scene, GamePlay::GameSystem& gameSystem) {
    GamePlay::CutsceneManager& cutscenes = gameSystem.Cutscenes();
    Engine::TimelinePlayer& start = StartCutscene(scene);
    Engine::TimelinePlayer& end = EndCutscene(scene);
    cutscenes.StartCutscenePlayer = start;
    cutscenes.EndCutscenePlayer = end;
    cutscenes.SetFakeCharacterModelParent(&end.Owner());
    gameSystem.ListenToCutscene(start);
    gameSystem.ListenToCutscene(end);
}

} // namespace Content

#pragma once
// The battle scene opened headless with a small corridor of its own: the real scene, the real
// character and its installers, with the map manager driven through its controller contract.
// `Hold` holds the joystick, `Step` steps the loop by one fixed step. Tests and benchmarks share it.
#include "tests/game/GamePlay/Map/MapTesting.h"

#include "Content/SceneContent.h"
#include "Content/BattleStageContent.h"
#include "GameRuntime.h"
#include "GamePlay/Camera/CameraController.h"
#include "GamePlay/Entities/Character/CharacterControl.h"
#include "GamePlay/GameModes/CheckPoints.h"
#include "GamePlay/GameModes/GameMode.h"
#include "GamePlay/Map/MapManager.h"
#include "GamePlay/Map/Rooms/Variables/EndRoom.h"
#include "Installers/ProjectContext.h"
#include "Installers/SceneContext.h"

#include "engine/App/Application.h"
#include "engine/Container/Container.h"
#include "engine/Core/Log.h"
#include "engine/Core/Time.h"
#include "engine/Input/Input.h"
#include "engine/Platform/ScopedPlatformSandbox.h"
#include "engine/Render/Camera.h"
#include "engine/Scene/GameObject.h"
#include "engine/Scene/SceneManager.h"

#include <set>

namespace TestSupport {

using namespace MapTesting;
using GamePlay::Entities::Character::CharacterControl;
using GamePlay::Map::MapManager;

class BattleDriver {
public:
    /// Loads the battle scene and starts its corridor; the character is there after one frame.
    void Open() {
        Engine::Input::Reset();
        App.Scenes().LoadScene(Content::SceneContent::GAME_PLAY);
        Manager = Engine::GameObject::Find(Content::SceneContent::MAP_MANAGER)->GetComponent<MapManager>();
        Manager->SetControllerBuilder(GamePlay::GameModes::GameModeType::Level,
                                      [this](const GamePlay::Map::MapControllerArguments& arguments) {
                                          auto made = std::make_unique<CorridorController>(arguments, CORRIDOR);
                                          made->EnemyLayouts = RoomEnemies;
                                          Corridor = made.get();
                                          return made;
                                      });
        Manager->StartRoutine(Manager->Initialize(Project().Resolve<GamePlay::GameModes::GameMode>()));
        Step();
        Hero = &Battle().Resolve<CharacterControl>();
    }
    ~BattleDriver() { Engine::Input::Reset(); }

    Engine::Container& Project() { return Installers::ProjectContext::Instance()->Container(); }
    Engine::Container& Battle() {
        return Engine::GameObject::Find("SceneContext")->GetComponent<Installers::SceneContext>()->Container();
    }
    glm::vec3 RespawnPoint() { return Battle().Resolve<GamePlay::GameModes::CheckPoints>().Point; }
    glm::vec3 Position() { return Hero->GetTransform().Position(); }

    void Step(int count = 1) {
        for (int i = 0; i < count; ++i) App.Tick(Engine::Time::FIXED_DELTA_TIME);
    }
    void Hold(glm::vec2 axis) {
        Engine::Input::SetAxis("Horizontal", axis.x);
        Engine::Input::SetAxis("Vertical", axis.y);
    }
    // Holds the joystick to the right until the character is past `x` (or a minute went by).
    bool WalkTo(float x) {
        Hold({1, 0});
        for (int i = 0; i < 3000 && Position().x < x; ++i) Step();
        Hold({0, 0});
        return Position().x >= x;
    }

    std::set<int> Live() const {
        std::set<int> live;
        for (const auto& [index, room] : Corridor->Recorded) live.insert(index);
        return live;
    }
    BaseRoom& Room(int index) const { return *Corridor->Recorded.at(index); }

    /// The corridor the map manager is given: start, dangerous and safe rooms, then the end.
    const std::vector<RoomType> CORRIDOR{RoomType::Start,     RoomType::Dangerous, RoomType::Dangerous,
                                         RoomType::Safe,      RoomType::Dangerous, RoomType::Dangerous,
                                         RoomType::Safe,      RoomType::End};

    Engine::ScopedPlatformSandbox Sandbox;
    Engine::ScopedLogCapture Log;
    Engine::Application App;
    GameRuntime Game{App, false};
    CharacterControl* Hero = nullptr;
    MapManager* Manager = nullptr;
    CorridorController* Corridor = nullptr;
    /// The enemies of the corridor's dangerous rooms, by index; set before `Open`.
    std::map<int, const GamePlay::Map::Rooms::Variables::DangerousRoom::EnemyConfigs*> RoomEnemies;
};

} // namespace TestSupport

#pragma once
// The battle scene opened headless with a small corridor of its own: the real scene, the real
// character and its installers, and the campaign's own map controller streaming a level whose
// room list is the corridor below.
// `Hold` holds the joystick, `Step` steps the loop by one fixed step. Tests and benchmarks share it.
#include "tests/support/PastFirstRun.h"
#include "tests/game/GamePlay/Map/MapTesting.h"

#include "Content/EnemyContent.h"
#include "Content/SceneContent.h"
#include "Content/BattleStageContent.h"
#include "GameRuntime.h"
#include "GamePlay/Camera/CameraController.h"
#include "GamePlay/Entities/Character/CharacterControl.h"
#include "GamePlay/Entities/Character/Spell/Data/SpellsDataService.h"
#include "GamePlay/GameModes/CheckPoints.h"
#include "GamePlay/GameModes/GameMode.h"
#include "GamePlay/GameModes/Levels/LevelConfig.h"
#include "GamePlay/GameModes/Levels/LevelMapController.h"
#include "GamePlay/Map/Environment/Data/EnvironmentDataService.h"
#include "GamePlay/Map/MapManager.h"
#include "GamePlay/Map/Rooms/Variables/DangerousRoom.h"
#include "GamePlay/Map/Rooms/Variables/EndRoom.h"
#include "Installers/ProjectContext.h"
#include "Installers/SceneContext.h"
#include "Services/Scenes/ISceneLoader.h"
#include "UI/Managers/IUIManager.h"
#include "UI/Popups/BasePopup.h"

#include "engine/App/Application.h"
#include "engine/Container/Container.h"
#include "engine/Core/Log.h"
#include "engine/Core/Time.h"
#include "engine/Input/Input.h"
#include "engine/Platform/ScopedPlatformSandbox.h"
#include "engine/Render/Camera.h"
#include "engine/Scene/GameObject.h"
#include "engine/Scene/SceneManager.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <stdexcept>
#include <string>

namespace TestSupport {

using namespace MapTesting;
using GamePlay::Entities::Character::CharacterControl;
using GamePlay::Map::MapManager;

class BattleDriver {
public:
    /// Loads the battle scene by hand (no start-up, no windows); its coordinator builds the
    /// corridor on the first frame, and the character is there after it.
    void Open() {
        Engine::Input::Reset();
        UseCorridor();
        App.Scenes().LoadScene(Content::SceneContent::GAME_PLAY);
        // Before the first frame: the cutscene part looks at the flags one frame after the map.
        SkipCutscenes();
        StartSpellProgress();
        StartCorridor();
    }

    /// As a player who has seen both cutscenes: the battles play neither, unless `WatchCutscenes`.
    bool WatchCutscenes = false;
    void SkipCutscenes() {
        // The project is the battle scene's own: made with it, not before it.
        Installers::ProjectContext* project = Installers::ProjectContext::Instance();
        if (WatchCutscenes || !project) return;
        auto& environment = project->Container().Resolve<GamePlay::Map::Environment::Data::EnvironmentDataService>();
        environment.StartCutscenePlayed = environment.EndCutscenePlayed = false;
    }

    /// The spell progress, a start-up service that `Open` skips, started as the start-up starts
    /// it, before any battle: the character's base spells and equipped spells come from it.
    void StartSpellProgress() { Project().Resolve<GamePlay::Entities::Character::Spell::Data::SpellsDataService>().Init(); }

    /// Every battle scene built from now on plays the corridor: its map manager has the
    /// corridor's builder before any of the scene's objects starts.
    void UseCorridor() {
        App.Scenes().Register(Content::SceneContent::GAME_PLAY, [this](Engine::Scene& scene) {
            Content::SceneContent::BuildGamePlay(scene);
            Engine::GameObject::Find(Content::SceneContent::MAP_MANAGER)
                ->GetComponent<MapManager>()
                ->SetControllerBuilder(GamePlay::GameModes::GameModeType::Level,
                                       [this](const GamePlay::Map::MapControllerArguments& arguments) {
                                           BuildCorridorLevel();
                                           auto made = Content::SceneContent::MakeLevelMapController(arguments, CorridorLevel);
                                           Corridor = made.get();
                                           return std::unique_ptr<GamePlay::Map::MapController>(std::move(made));
                                       });
        });
    }

    /// Lets the battle scene that has just loaded run its first frame, in which the corridor
    /// is built; the character is there after it.
    void StartCorridor() {
        Manager = Engine::GameObject::Find(Content::SceneContent::MAP_MANAGER)->GetComponent<MapManager>();
        if (!Corridor) Step();
        Hero = &Battle().Resolve<CharacterControl>();
    }

    /// As a player gets there: the real start-up to the main menu, then the battle through the
    /// scene loader with its Battle screen, so that the character wires itself to the HUD.
    /// `prepare` runs on the project container first (to bind what the game lacks so far). The
    /// Loading popup is closed once the corridor stands, as the battle's start closes it.
    void OpenThroughMenu(const std::function<void(Engine::Container&)>& prepare = {}) {
        Engine::Input::Reset();
        UseCorridor();
        Game.Start();
        RunUntil([this] { return App.Scenes().ActiveScene().Name() == Content::SceneContent::MAIN_MENU && !Loading(); });
        SkipCutscenes();
        if (prepare) prepare(Project());
        Project().Resolve<Services::Scenes::ISceneLoader>().LoadScene(Services::Scenes::SceneType::GamePlay,
                                                                      UI::Screens::ScreenTypes::Battle, true);
        RunUntil([this] { return App.Scenes().ActiveScene().Name() == Content::SceneContent::GAME_PLAY; });
        StartCorridor();
        if (UI::Popups::BasePopup* loading = Loading()) loading->CloseTrigger();
        RunUntil([this] { return !Loading(); });
    }
    ~BattleDriver() { Engine::Input::Reset(); }

    UI::Managers::IUIManager& UIManager() { return Project().Resolve<UI::Managers::IUIManager>(); }
    UI::Popups::BasePopup* Loading() { return UIManager().PopupsManager().GetPopup(UI::Popups::PopupTypes::Loading); }
    // Steps until `done`, for at most `seconds` of frames.
    bool RunUntil(const std::function<bool()>& done, float seconds = 15) {
        for (float t = 0; t < seconds && !done(); t += Engine::Time::FIXED_DELTA_TIME) Step();
        return done();
    }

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
        for (const auto& [index, room] : Corridor->RoomHandler()) live.insert(index);
        return live;
    }
    BaseRoom& Room(int index) const {
        for (const auto& [recorded, room] : Corridor->RoomHandler()) {
            if (recorded == index) return *room;
        }
        throw std::out_of_range("no live room " + std::to_string(index));
    }

    /// The shipped enemy configurations of those names, for a room of the corridor.
    static GamePlay::Map::Rooms::Variables::DangerousRoom::EnemyConfigs ShippedEnemies(std::initializer_list<const char*> names) {
        GamePlay::Map::Rooms::Variables::DangerousRoom::EnemyConfigs configs;
        for (const char* name : names) configs.push_back(Content::EnemyContent::Shipped().Find(std::string(name)));
        return configs;
    }
    /// One shipped configuration of every enemy type, in the types' order.
    static GamePlay::Map::Rooms::Variables::DangerousRoom::EnemyConfigs EveryShippedType() {
        GamePlay::Map::Rooms::Variables::DangerousRoom::EnemyConfigs configs;
        for (const auto& kind : Content::EnemyContent::Kinds()) configs.push_back(Content::EnemyContent::Shipped().Find(kind.Type));
        return configs;
    }

    /// The corridor the map manager is given: start, dangerous and safe rooms, then the end.
    const std::vector<RoomType> CORRIDOR{RoomType::Start,     RoomType::Dangerous, RoomType::Dangerous,
                                         RoomType::Safe,      RoomType::Dangerous, RoomType::Dangerous,
                                         RoomType::Safe,      RoomType::End};

    Engine::ScopedPlatformSandbox Sandbox;
    /// Past the first run unless a test removes the record before the start-up.
    TestSupport::PastFirstRun FirstRun;
    Engine::ScopedLogCapture Log;
    Engine::Application App;
    GameRuntime Game{App, false};
    CharacterControl* Hero = nullptr;
    MapManager* Manager = nullptr;
    GamePlay::GameModes::Levels::LevelMapController* Corridor = nullptr;
    /// The enemies of the corridor's dangerous rooms, by index; set before `Open`.
    std::map<int, GamePlay::Map::Rooms::Variables::DangerousRoom::EnemyConfigs> RoomEnemies;
    /// The level the corridor is streamed from: CORRIDOR with RoomEnemies.
    GamePlay::GameModes::Levels::LevelConfig CorridorLevel;

private:
    void BuildCorridorLevel() {
        CorridorLevel.RoomsData.clear();
        for (std::size_t j = 0; j < CORRIDOR.size(); ++j) {
            GamePlay::Map::Rooms::Data::RoomData room;
            room.RoomType = CORRIDOR[j];
            if (auto enemies = RoomEnemies.find(static_cast<int>(j)); enemies != RoomEnemies.end()) room.Enemies = enemies->second;
            room.CountEnemies = static_cast<int>(room.Enemies.size());
            CorridorLevel.RoomsData.push_back(std::move(room));
        }
    }
};

} // namespace TestSupport

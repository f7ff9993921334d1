#pragma once
#include "GamePlay/GameModes/Endless/EndlessMapController.h"
#include "GamePlay/GameModes/Levels/LevelMapController.h"
#include "GamePlay/GameModes/Tutorial/TutorialMapController.h"
#include "GamePlay/Map/MapController.h"

namespace Engine {
class Scene;
class SceneManager;
} // namespace Engine
namespace UI::Screens {
class BaseScreen;
}

namespace Content {

// The game's scenes as code: what each holds when it loads.
class SceneContent {
public:
    static constexpr const char* BOOT = "Boot";
    static constexpr const char* MAIN_MENU = "MainMenu";
    static constexpr const char* GAME_PLAY = "GamePlay";

    // The battle scene's objects that code and tests reach by name.
    static constexpr const char* ROOMS = "Rooms";
    static constexpr const char* ROOM_POOLS = "RoomPools";
    static constexpr const char* ROOM_TEMPLATES = "RoomTemplates";
    static constexpr const char* ENEMIES = "Enemies";
    static constexpr const char* ENEMY_POOLS = "EnemyPools";
    static constexpr const char* PICKUPS = "Pickups";
    static constexpr const char* PICKUP_POOLS = "PickupPools";
    static constexpr const char* FIELDS = "Fields";
    static constexpr const char* PROJECTILES = "Projectiles";
    static constexpr const char* PROJECTILE_POOLS = "ProjectilePools";
    static constexpr const char* START_SPAWN_POINT = "StartSpawnPoint";
    static constexpr const char* CHARACTERS = "Characters";
    static constexpr const char* MAP_MANAGER = "MapManager";
    static constexpr const char* GAME_SYSTEM = "GameSystem";
    // Where the character's installer sits in the battle context's list.
    static constexpr int CHARACTER_INSTALLER_INDEX = 1;

    static void RegisterAll(Engine::SceneManager& scenes);
    // The start-up: a context that waits to be run by hand, the intro bar and the driver.
    static void BuildBoot(Engine::Scene& scene);
    static void BuildMainMenu(Engine::Scene& scene);
    static void BuildGamePlay(Engine::Scene& scene);
    // The campaign corridor of the selected level; none without the levels service.
    static GamePlay::Map::MapControllerBuilder LevelMapControllerBuilder();
    // The campaign corridor of one level, dressed and shown on the HUD as a battle does it.
    static std::unique_ptr<GamePlay::GameModes::Levels::LevelMapController> MakeLevelMapController(
        const GamePlay::Map::MapControllerArguments& arguments, const GamePlay::GameModes::Levels::LevelConfig& level);
    // The level panel of the Battle screen, for the campaign corridor; empty without the screen.
    static GamePlay::GameModes::Levels::LevelProgressView LevelProgressOn(UI::Screens::BaseScreen* battleScreen);
    // The first run's corridor of the bound first-run configuration, on the shared routine runner;
    // none without either.
    static GamePlay::Map::MapControllerBuilder TutorialMapControllerBuilder();
    // The first run's panel of the Battle screen; empty without the screen.
    static GamePlay::GameModes::Tutorial::TutorialProgressView TutorialProgressOn(UI::Screens::BaseScreen* battleScreen);
    // The endless corridor of the selected difficulty, with the stars still collectable today;
    // none without the endless service or a configuration of that difficulty.
    static GamePlay::Map::MapControllerBuilder EndlessMapControllerBuilder();
    // The score panel of the Battle screen, for the endless corridor; empty without the screen.
    static GamePlay::GameModes::Endless::EndlessProgressView EndlessProgressOn(UI::Screens::BaseScreen* battleScreen);
};

} // namespace Content

/*
 * Builds the game's three scenes in code and registers the functions that build them. The battle
 * scene is assembled in dependency order: stage, object pools, map manager, game system, and last
 * the installers queued on the scene context. Its map controller builders work in two stages: the
 * scene hands them to the map manager, and they look up their services in the container only when
 * called with a battle's arguments. The progress views link a corridor to the battle screen
 * through callbacks that do nothing once that screen is gone.
 */
#include "Content/SceneContent.h"

#include "Content/FirstRunContent.h"
#include "Content/RoomContent.h"
#include "GamePlay/GameModes/Tutorial/TutorialConfig.h"
#include "GamePlay/Map/Rooms/Base/BaseRoom.h"
#include "Content/UIContent.h"
#include "GamePlay/GameModes/Endless/EndlessCollection.h"
#include "GamePlay/GameModes/Endless/EndlessConfig.h"
#include "GamePlay/GameModes/Endless/EndlessManager.h"
#include "GamePlay/GameModes/Levels/LevelMapController.h"
#include "GamePlay/GameModes/Levels/LevelsManager.h"
#include "GamePlay/Map/Environment/Data/EnvironmentCollection.h"
#include "GamePlay/GameSystem.h"
#include "UI/Screens/Battle/BattleScreen.h"
#include "GamePlay/Map/MapManager.h"
#include "Content/BattleStageContent.h"
#include "Content/CharacterContent.h"
#include "Content/CutsceneContent.h"
#include "Content/EnemyContent.h"
#include "Content/PickupContent.h"
#include "Content/ProjectileContent.h"
#include "Installers/SceneContext.h"
#include "Installers/Scenes/CharacterInstaller.h"
#include "Installers/Scenes/FactoriesInstaller.h"
#include "GamePlay/Entities/Character/Spell/FieldsSpell/FieldType.h"
#include "Content/SpellContent.h"
#include "Installers/Scenes/PointsInstaller.h"
#include "Services/ApplicationStartManager.h"
#include "Services/MenuSystem.h"
#include "Services/ObjectPool/MonoObjectPool.h"
#include "UI/Screens/Intro/IntroScreen.h"

#include "engine/Container/Container.h"
#include "engine/Core/Log.h"
#include "engine/Render/Sky.h"
#include "engine/Scene/GameObject.h"
#include "engine/Scene/Scene.h"
#include "engine/Scene/SceneManager.h"
#include "engine/Scene/Template.h"

namespace Content {

namespace {
// The returned reference lets a scene builder go on working with the context: the battle scene
// fills its installer list, and the boot scene passes it to the start manager. Only the boot scene
// passes false for autoRun.
Installers::SceneContext& AddSceneContext(Engine::Scene& scene, bool autoRun) {
    auto& context = scene.CreateObject("SceneContext").AddComponent<Installers::SceneContext>();
    context.AutoRun = autoRun;
    return context;
}
} // namespace

// The lambda captures nothing, so the current level is read each time the builder is called, not
// when the scene is built. Without the levels service it returns null and logs nothing.
GamePlay::Map::MapControllerBuilder SceneContent::LevelMapControllerBuilder() {
    return [](const GamePlay::Map::MapControllerArguments& arguments) -> std::unique_ptr<GamePlay::Map::MapController> {
        auto* levels = arguments.Container.TryResolve<GamePlay::GameModes::Levels::LevelsManager>();
        if (!levels) return nullptr;
        return MakeLevelMapController(arguments, levels->GetCurrentLevelConfig());
    };
}

// Takes the level as a parameter instead of resolving it, so a caller that already holds a
// configuration gets the same corridor without going through the levels service.
std::unique_ptr<GamePlay::GameModes::Levels::LevelMapController> SceneContent::MakeLevelMapController(
    const GamePlay::Map::MapControllerArguments& arguments, const GamePlay::GameModes::Levels::LevelConfig& level) {
    return std::make_unique<GamePlay::GameModes::Levels::LevelMapController>(
        arguments.RoomSpawner, level, arguments.Dressing, LevelProgressOn(arguments.BattleScreen),
        arguments.StartSpawnPoint, arguments.Rooms, arguments.CharacterTransform, arguments.DangerousRoomOffset,
        arguments.EnvironmentViewDistance);
}

GamePlay::GameModes::Levels::LevelProgressView SceneContent::LevelProgressOn(UI::Screens::BaseScreen* battleScreen) {
    // The screen may go before the corridor does: it is read through a reference that knows
    // when it is gone.
    Engine::ObjectRef<UI::Screens::Battle::BattleScreen> screen =
        dynamic_cast<UI::Screens::Battle::BattleScreen*>(battleScreen);
    // The cast gives null both for a null pointer and for a screen of another class, so either
    // case ends here with an empty view.
    if (!screen) return {};
    // The braces fill the view's members in order, panel set-up first and progress second. Each
    // lambda keeps its own copy of the reference, because the local one is gone when this function
    // returns.
    return {[screen] {
                if (auto* hud = screen.Get()) hud->InitializeLevelUI();
            },
            [screen](float progress) {
                if (auto* hud = screen.Get()) hud->UpdateLevelProgress(progress);
            }};
}

GamePlay::Map::MapControllerBuilder SceneContent::TutorialMapControllerBuilder() {
    return [](const GamePlay::Map::MapControllerArguments& arguments) -> std::unique_ptr<GamePlay::Map::MapController> {
        auto* config = arguments.Container.TryResolve<GamePlay::GameModes::Tutorial::TutorialConfig>();
        // Both are dereferenced below. The runner arrives as a pointer but is passed on as a
        // reference, so it has to be checked before the controller is made.
        if (!config || !arguments.CoroutineServices) {
            Engine::Log::Error("The first run needs its configuration and the routine runner: the battle has no corridor");
            return nullptr;
        }
        // The rooms are handed out by the streaming it shares with the campaign.
        return std::make_unique<GamePlay::GameModes::Tutorial::TutorialMapController>(
            arguments.RoomSpawner, *config, arguments.Dressing, TutorialProgressOn(arguments.BattleScreen),
            arguments.StartSpawnPoint, arguments.Rooms, arguments.CharacterTransform, arguments.DangerousRoomOffset,
            arguments.EnvironmentViewDistance, *arguments.CoroutineServices,
            FirstRunContent::TutorialControlTemplate());
    };
}

// Follows the same pattern as LevelProgressOn, with the tutorial panel set up in place of the
// level panel.
GamePlay::GameModes::Tutorial::TutorialProgressView SceneContent::TutorialProgressOn(UI::Screens::BaseScreen* battleScreen) {
    Engine::ObjectRef<UI::Screens::Battle::BattleScreen> screen =
        dynamic_cast<UI::Screens::Battle::BattleScreen*>(battleScreen);
    if (!screen) return {};
    return {[screen] {
                if (auto* hud = screen.Get()) hud->InitializeTutorialUI();
            },
            [screen](float progress) {
                // Tutorial progress goes through the same HUD call as the campaign's, so a change
                // to UpdateLevelProgress shows in both modes.
                if (auto* hud = screen.Get()) hud->UpdateLevelProgress(progress);
            }};
}

GamePlay::Map::MapControllerBuilder SceneContent::EndlessMapControllerBuilder() {
    return [](const GamePlay::Map::MapControllerArguments& arguments) -> std::unique_ptr<GamePlay::Map::MapController> {
        // The two early exits differ: a missing service returns null silently, while a service
        // whose selected difficulty has no configuration also logs an error.
        auto* endless = arguments.Container.TryResolve<GamePlay::GameModes::Endless::EndlessManager>();
        if (!endless) return nullptr;
        const auto* config = endless->Collection().GetEndlessConfigByType(endless->SelectedDifficultyForGame());
        if (!config) {
            Engine::Log::Error("The selected endless difficulty has no configuration: the battle has no corridor");
            return nullptr;
        }
        // The scores that yield stars are settled once per corridor, before the controller exists,
        // by limiting the configuration's list with the number of stars still available. The
        // controller then owns the finished list.
        std::vector<int> scoresToStar = GamePlay::Map::MapManager::GetLimitedScoresToStar(
            config->GetRandomScoresToStar(), endless->StarsAvailableForPickup());
        return std::make_unique<GamePlay::GameModes::Endless::EndlessMapController>(
            arguments.RoomSpawner, *config, arguments.Dressing, EndlessProgressOn(arguments.BattleScreen),
            arguments.StartSpawnPoint, arguments.Rooms, arguments.CharacterTransform, std::move(scoresToStar),
            arguments.DangerousRoomOffset, arguments.EnvironmentViewDistance);
    };
}

// Unlike the other two views, this one reports a whole score rather than a float progress. The
// value becomes a float only at the HUD call.
GamePlay::GameModes::Endless::EndlessProgressView SceneContent::EndlessProgressOn(UI::Screens::BaseScreen* battleScreen) {
    Engine::ObjectRef<UI::Screens::Battle::BattleScreen> screen =
        dynamic_cast<UI::Screens::Battle::BattleScreen*>(battleScreen);
    if (!screen) return {};
    return {[screen] {
                if (auto* hud = screen.Get()) hud->InitializeEndlessUI();
            },
            [screen](int score) {
                if (auto* hud = screen.Get()) hud->UpdateEndlessScore(static_cast<float>(score));
            }};
}

// The builders are passed as functions and not called, so registering creates no scene objects.
void SceneContent::RegisterAll(Engine::SceneManager& scenes) {
    scenes.Register(BOOT, BuildBoot);
    scenes.Register(MAIN_MENU, BuildMainMenu);
    scenes.Register(GAME_PLAY, BuildGamePlay);
}

void SceneContent::BuildBoot(Engine::Scene& scene) {
    auto& context = AddSceneContext(scene, false);
    Engine::GameObject& intro = Engine::Instantiate(UIContent::IntroScreenTemplate());
    // The start manager takes the screen by reference, so the intro template must carry an
    // IntroScreen somewhere in its tree.
    auto* introScreen = intro.GetComponentInChildren<UI::Screens::Intro::IntroScreen>(true);
    scene.CreateObject("ApplicationStartManager").AddComponent<Services::ApplicationStartManager>(context, *introScreen);
}

void SceneContent::BuildMainMenu(Engine::Scene& scene) {
    AddSceneContext(scene, true);
    scene.CreateObject("MenuSystem").AddComponent<Services::MenuSystem>();
}

// Later steps take references or pointers to objects made earlier, so the blocks cannot be
// reordered freely. The map manager needs the spawn point, the room templates and the sky; the
// game system needs the map manager; the cutscenes need the game system; the factories installer
// needs every pool.
void SceneContent::BuildGamePlay(Engine::Scene& scene) {
    using GamePlay::Map::Rooms::RoomType;
    // Created first but completed last: its installer list stays empty until the end of this
    // function, and the order in which it is filled matters.
    auto& context = AddSceneContext(scene, true);
    Engine::Sky& sky = BattleStageContent::Build(scene);

    // Rooms sit under a holder at the origin, so that a room's place in its parent is its place
    // in the world (dangerous rooms draw their spawn points that way).
    Engine::GameObject& rooms = scene.CreateObject(ROOMS);
    Engine::GameObject& roomPools = scene.CreateObject(ROOM_POOLS);
    // What an editor keeps as templates: one sleeping copy per room type, read for its length.
    Engine::GameObject& roomTemplates = scene.CreateObject(ROOM_TEMPLATES);
    // Switched off before the loop parents copies to it, so that no copy is ever placed under an
    // active holder.
    roomTemplates.SetActive(false);
    Installers::Scenes::FactoriesInstaller::Pools pools;
    std::vector<const GamePlay::Map::Rooms::Base::BaseRoom*> templates;
    // Each pass adds one entry to both lists, so the same index in pools and templates means the
    // same room type. A new room type has to be added here to get a pool and a length template.
    for (RoomType type : {RoomType::Safe, RoomType::Dangerous, RoomType::Start, RoomType::End}) {
        Engine::Template roomTemplate = RoomContent::RoomTemplate(type);
        // The pool component lives on the RoomPools object, while the last argument names Rooms as
        // the parent for its instances. The list holds plain pointers to these components, so they
        // are valid only as long as the RoomPools object is.
        pools.push_back(&roomPools.AddComponent<Services::ObjectPool::MonoObjectPool>(
            GamePlay::Map::Rooms::RoomTypeName(type), roomTemplate, true, RoomContent::PoolStartCount(type),
            &rooms.GetTransform()));
        Engine::GameObject& copy = Engine::Instantiate(roomTemplate, &roomTemplates.GetTransform());
        templates.push_back(copy.GetComponent<GamePlay::Map::Rooms::Base::BaseRoom>());
    }

    // Enemies too sit under a holder at the origin: they are placed at world points.
    Engine::GameObject& enemies = scene.CreateObject(ENEMIES);
    Engine::GameObject& enemyPoolHolder = scene.CreateObject(ENEMY_POOLS);
    Installers::Scenes::FactoriesInstaller::Pools enemyPools;
    // One pool per enemy kind, named after the kind and with that kind's own start count, so a
    // kind added to EnemyContent gets its pool without a change here.
    for (const EnemyContent::Kind& kind : EnemyContent::Kinds()) {
        enemyPools.push_back(&enemyPoolHolder.AddComponent<Services::ObjectPool::MonoObjectPool>(
            std::string(kind.Name), EnemyContent::EnemyTemplate(kind), true, kind.PoolStartCount,
            &enemies.GetTransform()));
    }

    // Pickups too are placed at world points, under a holder at the origin.
    Engine::GameObject& pickups = scene.CreateObject(PICKUPS);
    Engine::GameObject& pickupPoolHolder = scene.CreateObject(PICKUP_POOLS);
    Installers::Scenes::FactoriesInstaller::Pools pickupPools{&pickupPoolHolder.AddComponent<Services::ObjectPool::MonoObjectPool>(
        PickupContent::STAR, PickupContent::StarTemplate(), true, PickupContent::STAR_POOL_START_COUNT,
        &pickups.GetTransform())};

    // Projectiles fly in world coordinates, under a holder at the origin.
    Engine::GameObject& projectiles = scene.CreateObject(PROJECTILES);
    Engine::GameObject& projectilePoolHolder = scene.CreateObject(PROJECTILE_POOLS);
    Installers::Scenes::FactoriesInstaller::Pools projectilePools;
    // These pools pass false as the third argument where the room, enemy, pickup and field pools
    // pass true. Keep that difference when copying one of these blocks.
    for (GamePlay::Entities::Character::Projectiles::ProjectileType type : ProjectileContent::Kinds()) {
        projectilePools.push_back(&projectilePoolHolder.AddComponent<Services::ObjectPool::MonoObjectPool>(
            GamePlay::Entities::Character::Projectiles::ProjectileTypeName(type), ProjectileContent::ProjectileTemplate(type),
            false, ProjectileContent::POOL_START_COUNT, &projectiles.GetTransform()));
    }

    Engine::GameObject& startSpawnPoint = scene.CreateObject(START_SPAWN_POINT);
    auto& mapManager =
        scene.CreateObject(MAP_MANAGER).AddComponent<GamePlay::Map::MapManager>(startSpawnPoint.GetTransform(), templates, &sky);
    // The builders are only stored here, one for each game mode. None of them runs during scene
    // construction, so they may rely on services that the installers bind later.
    mapManager.SetControllerBuilder(GamePlay::GameModes::GameModeType::Level, LevelMapControllerBuilder());
    mapManager.SetControllerBuilder(GamePlay::GameModes::GameModeType::Endless, EndlessMapControllerBuilder());
    mapManager.SetControllerBuilder(GamePlay::GameModes::GameModeType::Tutorial, TutorialMapControllerBuilder());
    // The coordinator builds the map when the battle starts.
    auto& gameSystem = scene.CreateObject(GAME_SYSTEM).AddComponent<GamePlay::GameSystem>(mapManager);
    CutsceneContent::Build(scene, gameSystem);

    // The respawn point first: the character and the safety rooms take it when injected.
    context.Installers.push_back(std::make_unique<Installers::Scenes::PointsInstaller>());
    // Then the character, at CHARACTER_INSTALLER_INDEX: before the pools (it binds the input
    // service and makes the character), under its own holder.
    Engine::GameObject& characters = scene.CreateObject(CHARACTERS);
    // This must be the second push: CHARACTER_INSTALLER_INDEX is 1, with the points installer at 0
    // and the factories installer following at 2. Inserting another installer before it means
    // changing that constant.
    context.Installers.push_back(
        std::make_unique<Installers::Scenes::CharacterInstaller>(CharacterContent::CharacterTemplate(), characters));
    // Enemy pools come first and room pools second. Both arguments have the same type, so swapping
    // them would still compile.
    auto factories = std::make_unique<Installers::Scenes::FactoriesInstaller>(std::move(enemyPools), std::move(pools));
    // The domes stay where they were dropped: under a holder at the origin.
    Engine::GameObject& fields = scene.CreateObject(FIELDS);
    // Here one object does both jobs: Fields carries the pool component and is also the parent of
    // the pooled domes, so there is no separate holder as for rooms or enemies.
    factories->SetFieldPools({&fields.AddComponent<Services::ObjectPool::MonoObjectPool>(
        GamePlay::Entities::Character::Spell::FieldsSpell::FieldTypeName(
            GamePlay::Entities::Character::Spell::FieldsSpell::FieldType::Invulnerable),
        SpellContent::InvulnerabilityFieldTemplate(), true, SpellContent::FIELD_POOL_COUNT, &fields.GetTransform())});
    factories->SetProjectilePools(std::move(projectilePools));
    factories->SetResourcePools(std::move(pickupPools));
    // The pointer is moved into the list and is null afterwards, so the field, projectile and
    // pickup pools have to be set before this line.
    context.Installers.push_back(std::move(factories));
}

} // namespace Content

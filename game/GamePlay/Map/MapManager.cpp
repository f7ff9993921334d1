/*
 * Builds the map controller registered for the battle's game mode, ticks it each frame and
 * disposes it at the end. Services come in through Inject, which must run before Awake and
 * Initialize since both read them. After the build, Level and Endless controllers report each room
 * the character enters, and the manager answers by switching room decorations on or off by
 * distance.
 */
#include "GamePlay/Map/MapManager.h"

#include "GamePlay/GameModes/Endless/EndlessManager.h"
#include "GamePlay/GameModes/GameMode.h"
#include "GamePlay/ISpawner.h"
#include "GamePlay/Map/Environment/Data/EnvironmentDataService.h"
#include "GamePlay/Map/Rooms/Base/BaseRoom.h"
#include "GamePlay/Map/Rooms/IRoomCharacter.h"
#include "Services/Coroutines/ICoroutineServices.h"
#include "UI/Screens/Base/BaseScreen.h"

#include "engine/Container/Container.h"
#include "engine/Core/Log.h"
#include "engine/Render/Sky.h"
#include "engine/Scene/Transform.h"

#include <algorithm>

namespace GamePlay::Map {

using Rooms::Base::BaseRoom;

MapManager::MapManager(Engine::Transform& startSpawnPoint, std::vector<const BaseRoom*> rooms, Engine::Sky* sky)
    : _startSpawnPoint(&startSpawnPoint), _rooms(std::move(rooms)), _sky(sky) {}

void MapManager::SetControllerBuilder(GameModes::GameModeType type, MapControllerBuilder builder) {
    _builders[type] = std::move(builder);
}

// Keeps the first scores, as many as there are stars left to pick up. With {10, 20, 30}, 2 stars
// give {10, 20}, 5 give all three, and a negative number gives an empty list.
std::vector<int> MapManager::GetLimitedScoresToStar(const std::vector<int>& scoresToStar, int starsAvailableForPickup) {
    const auto count = std::clamp<std::ptrdiff_t>(starsAvailableForPickup, 0, std::ssize(scoresToStar));
    return {scoresToStar.begin(), scoresToStar.begin() + count};
}

void MapManager::Inject(Engine::Container& container) {
    _container = &container;
    _roomSpawner = &container.Resolve<ISpawner<BaseRoom>>();
    // From here on a scene may lack the service: the pointer is then null, and code that uses it
    // has to allow for that.
    _characterControl = container.TryResolve<Rooms::IRoomCharacter>();
    _coroutineServices = container.TryResolve<Services::Coroutines::ICoroutineServices>();
    _endlessManager = container.TryResolve<GameModes::Endless::EndlessManager>();
    _environmentDataService = container.TryResolve<Environment::Data::EnvironmentDataService>();
}

// Without the environment service the rooms get a default-constructed dressing.
RoomDressing MapManager::Dressing() const {
    if (!_environmentDataService) return {};
    const auto& collection = _environmentDataService->EnvironmentCollection();
    return {_environmentDataService->Selected(), collection.EnableSharedMesh, collection.RandomlyRotateObjects};
}

void MapManager::Awake() {
    Engine::Sky* sky = _sky.Get();
    const auto* selected = _environmentDataService ? _environmentDataService->Selected() : nullptr;
    // The sky keeps its present gradient when either the sky or a selected theme is absent.
    if (sky && selected) sky->SetGradient(selected->SkyboxMaterial);
}

Engine::Routine MapManager::Initialize(const GameModes::GameMode& gameMode, UI::Screens::BaseScreen* battleScreen) {
    if (_initialized) {
        // A second controller would replace the first while its rooms still call it back.
        Engine::Log::Warning("The map of this battle is already built; it is not built again");
    } else {
        // Set before building, so a mode that has no builder also uses up the one attempt.
        _initialized = true;
        // Stored ahead of BuildController, which reads it back for the controller's arguments.
        _battleScreen = battleScreen;
        // Whatever the mode: the stars an endless attempt caught are counted from here.
        if (_endlessManager) _endlessManager->Initialize();
        BuildController(gameMode.Type);
    }
    // Both branches wait one frame, so the routine also yields when nothing was built.
    co_await Engine::NextFrame{};
}

void MapManager::BuildController(GameModes::GameModeType type) {
    auto builder = _builders.find(type);
    if (builder == _builders.end() || !_roomSpawner || !_container) return;
    // The character interface is cast across to Component to reach its transform; a null
    // character, or one that is no component, yields a null transform.
    auto* characterComponent = dynamic_cast<Engine::Component*>(_characterControl);
    MapControllerArguments arguments{*_roomSpawner,
                                     *_startSpawnPoint,
                                     _rooms,
                                     _characterControl,
                                     characterComponent ? &characterComponent->GetTransform() : nullptr,
                                     DANGEROUS_ROOM_OFFSET,
                                     ENVIRONMENT_VIEW_DISTANCE,
                                     _coroutineServices,
                                     *_container,
                                     _battleScreen.Get(),
                                     Dressing()};
    _controller = builder->second(arguments);
    if (!_controller) return;
    // Runs before the subscription below, so room changes raised while the opening rooms are built
    // don't reach this manager.
    _controller->Initialize();
    // The first run leaves its decorations as they were built.
    _listensToController = type == GameModes::GameModeType::Level || type == GameModes::GameModeType::Endless;
    if (_listensToController) {
        _changeRoomsActivity =
            _controller->OnChangeRoomsActivity.Subscribe([this](BaseRoom& room) { ChangeRoomsActivity(room); });
    }
}

void MapManager::Update() {
    if (_controller) _controller->UpdateProgress();
}

void MapManager::OnDestroy() {
    if (!_controller) return;
    _controller->Dispose();
    // The subscription handle is only valid if BuildController subscribed, hence the flag.
    if (_listensToController) _controller->OnChangeRoomsActivity.Unsubscribe(_changeRoomsActivity);
}

// The first room of the type in the spawner's order, or null when there is none.
BaseRoom* MapManager::GetRoom(Rooms::RoomType type) const {
    if (!_roomSpawner) return nullptr;
    for (BaseRoom* room : _roomSpawner->AllObject()) {
        if (room->RoomType() == type) return room;
    }
    return nullptr;
}

void MapManager::ChangeRoomsActivity(BaseRoom& roomWithCharacter) {
    ActivateNearbyRoomsEnvironment(roomWithCharacter, ENVIRONMENT_VIEW_DISTANCE);
}

void MapManager::ActivateNearbyRoomsEnvironment(const BaseRoom& roomWithCharacter, int maxView) {
    if (!_roomSpawner) return;
    float x = roomWithCharacter.GetTransform().Position().x;
    auto view = static_cast<float>(maxView);
    for (BaseRoom* room : _roomSpawner->AllObject()) {
        float roomX = room->GetTransform().Position().x;
        // Compares room positions along x only, both bounds included: with a view of 30 and the
        // character's room at 100, rooms from 70 to 130 are on and one at 131 is off.
        if (x - view <= roomX && roomX <= x + view) {
            room->ActivateEnvironment();
        } else {
            room->DeactivateEnvironment();
        }
    }
}

} // namespace GamePlay::Map

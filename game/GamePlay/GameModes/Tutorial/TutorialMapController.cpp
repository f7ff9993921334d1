/*
 * Runs the first run's map by handing room streaming to an inner level map controller and adding a
 * set-up routine of its own. Two subscriptions on that map note the latest dangerous room and pass
 * room activity on to this controller's listeners. The routine waits for that room's enemies, then
 * places the scene object and gives them to it. Dispose, or failing that the destructor, stops the
 * routine, since it works on this object.
 */
#include "GamePlay/GameModes/Tutorial/TutorialMapController.h"

#include "GamePlay/GameModes/Tutorial/TutorialConfig.h"
#include "GamePlay/GameModes/Tutorial/TutorialControl.h"
#include "GamePlay/Map/Rooms/Base/BaseRoom.h"
#include "GamePlay/Map/Rooms/Variables/DangerousRoom.h"
#include "GamePlay/Map/Rooms/Variables/SafeRoom.h"
#include "Services/Coroutines/ICoroutineServices.h"

#include "engine/Core/Log.h"
#include "engine/Scene/GameObject.h"

namespace GamePlay::GameModes::Tutorial {

using Map::Rooms::Base::BaseRoom;

namespace {
// The first run's scene object comes a moment after its enemies, so that they have settled.
constexpr float TUTORIAL_CONTROL_DELAY = 1.0f;
} // namespace

// The progress callback is taken from the member `_battleScreen` because the parameter has already
// been moved from. This relies on `_battleScreen` being declared before `_map`, as members are
// initialised in declaration order.
TutorialMapController::TutorialMapController(ISpawner<BaseRoom>& spawner, const TutorialConfig& tutorialConfig,
                                             Map::RoomDressing dressing, TutorialProgressView battleScreen, Engine::Transform& startSpawnPoint,
                                             std::vector<const BaseRoom*> rooms, Engine::Transform* characterTransform,
                                             int dangerousRoomOffset, int environmentViewDistance,
                                             Services::Coroutines::ICoroutineServices& coroutineServices,
                                             Engine::Template tutorialControl)
    : _tutorialConfig(tutorialConfig), _battleScreen(std::move(battleScreen)), _startSpawnPoint(startSpawnPoint),
      _coroutineServices(coroutineServices), _tutorialControlTemplate(std::move(tutorialControl)),
      _map(spawner, tutorialConfig.RoomsData, dressing,
           Levels::LevelProgressView{nullptr, _battleScreen.UpdateLevelProgress}, startSpawnPoint, std::move(rooms),
           characterTransform, dangerousRoomOffset, environmentViewDistance) {
    // Each dangerous room placed replaces the one before; rooms of other kinds leave the reference
    // alone.
    _placedHandle = _map.OnRoomPlaced.Subscribe([this](BaseRoom& room) {
        if (auto* dangerous = dynamic_cast<Map::Rooms::Variables::DangerousRoom*>(&room)) _firstRoomEnemies = dangerous;
    });
    _streamedHandle = _map.OnChangeRoomsActivity.Subscribe([this](BaseRoom& room) { OnChangeRoomsActivity.Invoke(room); });
}

TutorialMapController::~TutorialMapController() {
    // The rooms may be gone by now: only the routine, which reaches for this controller, must go.
    if (!_isDisposed) _coroutineServices.StopRoutine(_routine);
}

void TutorialMapController::Initialize() { _routine = _coroutineServices.StartRoutine(InitializeRoutine()); }

void TutorialMapController::Dispose() {
    if (_isDisposed) return;
    // Set before the clean-up so that a second call returns at once and the destructor does not
    // stop the routine again.
    _isDisposed = true;
    _coroutineServices.StopRoutine(_routine);
    _routine = {};
    _map.Dispose();
}

// Empty both before a dangerous room has been placed and after the noted one is gone, which is
// what the set-up routine's wait relies on.
std::vector<Entities::Enemies::Enemy*> TutorialMapController::FirstRoomEnemies() const {
    if (const auto* room = _firstRoomEnemies.Get()) return room->UsedEnemies();
    return {};
}

Engine::Routine TutorialMapController::GenerateMap() {
    _map.Initialize();
    co_await Engine::NextFrame{};
}

// The steps depend on their order: the HUD panel is set up only once the rooms have been built and
// a frame has passed, and the scene object needs enemies to take over. While the noted room has no
// enemies the routine keeps waiting, and IsPlaced stays false.
Engine::Routine TutorialMapController::InitializeRoutine() {
    co_await GenerateMap();
    if (_battleScreen.InitializeTutorialUI) _battleScreen.InitializeTutorialUI();
    co_await Engine::WaitUntil{[this] { return !FirstRoomEnemies().empty(); }};
    co_await Engine::WaitForSeconds{TUTORIAL_CONTROL_DELAY};
    PlaceTutorialControl();
}

void TutorialMapController::PlaceTutorialControl() {
    Engine::GameObject& placed = Engine::Instantiate(_tutorialControlTemplate, &_startSpawnPoint);
    _tutorialControl = placed.GetComponentInChildren<GameModes::Tutorial::TutorialControl>(true);
    if (auto* control = _tutorialControl.Get()) {
        // The enemies are asked for afresh here, so the list is the one after the delay, not the
        // one that ended the wait.
        control->Initialize(_coroutineServices, FirstRoomEnemies());
    } else {
        Engine::Log::Error("The first run's scene object has no TutorialControl: its zones will not start the tutorial");
    }
    // Only rooms that are out at this moment are searched, and the search ends at the first of
    // type Safe; with none out, FirstSafeRoom stays null.
    for (const auto& [index, room] : _map.RoomHandler()) {
        if (room->RoomType() != Map::Rooms::RoomType::Safe) continue;
        _firstSafeRoom = dynamic_cast<Map::Rooms::Variables::SafeRoom*>(room);
        break;
    }
    // Set even when the template had no TutorialControl, so callers must still check
    // TutorialControl() for null.
    _isPlaced = true;
}

} // namespace GamePlay::GameModes::Tutorial

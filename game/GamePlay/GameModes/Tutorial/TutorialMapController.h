#pragma once
#include "GamePlay/GameModes/Levels/LevelMapController.h"
#include "GamePlay/Map/MapController.h"

#include "engine/Core/Object.h"
#include "engine/Routines/Routine.h"
#include "engine/Scene/Template.h"

#include <functional>
#include <vector>

namespace GamePlay::Entities::Enemies {
class Enemy;
}
namespace GamePlay::Map::Rooms::Variables {
class DangerousRoom;
class SafeRoom;
} // namespace GamePlay::Map::Rooms::Variables

namespace GamePlay::GameModes::Tutorial {

class TutorialConfig;
class TutorialControl;

// What the first run shows on the battle HUD: its own panel, set up once the opening rooms
// stand, and the share of the way made. Either may be left empty.
struct TutorialProgressView {
    std::function<void()> InitializeTutorialUI;
    std::function<void(float)> UpdateLevelProgress;
};

// The first run's corridor: its fixed room list streamed exactly as a campaign level's, every
// room in the first run's theme. Its set-up routine builds the opening rooms, sets up the HUD,
// and about a second after the first enemies came out places the first run's scene object with
// those enemies, stopped on their start points.
class TutorialMapController : public Map::MapController {
public:
    /// `tutorialControl` is the template of the first run's scene object, placed under the start
    /// point; `dressing` dresses every room (a null theme leaves a room as it is). The configuration,
    /// the runner and the start point must outlive the controller.
    TutorialMapController(ISpawner<Map::Rooms::Base::BaseRoom>& spawner, const TutorialConfig& tutorialConfig,
                          Map::RoomDressing dressing, TutorialProgressView battleScreen,
                          Engine::Transform& startSpawnPoint, std::vector<const Map::Rooms::Base::BaseRoom*> rooms,
                          Engine::Transform* characterTransform, int dangerousRoomOffset, int environmentViewDistance,
                          Services::Coroutines::ICoroutineServices& coroutineServices, Engine::Template tutorialControl);
    ~TutorialMapController() override;

    /// Starts the set-up routine on the shared runner.
    void Initialize() override;
    void UpdateProgress() override { _map.UpdateProgress(); }
    /// Stops the set-up routine and takes its handler off every room.
    void Dispose() override;

    /// The first room of type Safe among those out when the scene object was placed; null before.
    Map::Rooms::Variables::SafeRoom* FirstSafeRoom() const { return _firstSafeRoom.Get(); }
    /// The placed scene object; null until the set-up routine has placed it (or after it is gone).
    GameModes::Tutorial::TutorialControl* TutorialControl() const { return _tutorialControl.Get(); }
    /// Whether the set-up routine has got as far as placing the scene object.
    bool IsPlaced() const { return _isPlaced; }

    /// The streaming it shares with the campaign: rooms out, entries, progress.
    Levels::LevelMapController& Map() { return _map; }
    /// The enemies the scene object would be given now: those of the dangerous room placed last.
    std::vector<Entities::Enemies::Enemy*> FirstRoomEnemies() const;

private:
    Engine::Routine InitializeRoutine();
    Engine::Routine GenerateMap();
    void PlaceTutorialControl();

    const TutorialConfig& _tutorialConfig;
    TutorialProgressView _battleScreen;
    Engine::Transform& _startSpawnPoint;
    Services::Coroutines::ICoroutineServices& _coroutineServices;
    Engine::Template _tutorialControlTemplate;
    Levels::LevelMapController _map;
    Engine::EventHandle _placedHandle;
    Engine::EventHandle _streamedHandle;
    Engine::RoutineHandle _routine;
    Engine::ObjectRef<Map::Rooms::Variables::DangerousRoom> _firstRoomEnemies;
    Engine::ObjectRef<Map::Rooms::Variables::SafeRoom> _firstSafeRoom;
    Engine::ObjectRef<GameModes::Tutorial::TutorialControl> _tutorialControl;
    bool _isPlaced = false;
    bool _isDisposed = false;
};

} // namespace GamePlay::GameModes::Tutorial

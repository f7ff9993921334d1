#pragma once
#include "engine/Container/Disposable.h"
#include "engine/Core/Event.h"
#include "engine/Routines/Routine.h"
#include "engine/Core/Object.h"

namespace GamePlay::Entities::Character {
class CharacterControl;
}
namespace GamePlay::Map {
class MapManager;
}
namespace GamePlay::Map::Rooms::Components {
class Door;
}
namespace GamePlay::Map::Rooms::Variables {
class EndRoom;
class StartRoom;
} // namespace GamePlay::Map::Rooms::Variables
namespace Services::Timer {
class ITimerService;
}
namespace UI::Screens {
class BaseScreen;
}
namespace UI::Screens::Battle {
class BattleScreen;
}

namespace GamePlay {

// The coordinator's part that frames a battle with its cutscenes: it finds the start and end
// rooms, hands the level's end over to the end room, opens and closes the door a cutscene shows
// and brings the character's model and the battle panels back when a cutscene is over.
//
// No cutscene timeline is authored yet, so none plays: the start of a battle goes straight to
// play and the end door completes the level at once.
class CutsceneManager : public Engine::IDisposable {
public:
    /// One step: keeps the four, listens to the skip button and to the end room, then yields a
    /// frame. A null `battleScreen` leaves the panels and the skip button alone.
    Engine::Routine Initialize(Entities::Character::CharacterControl& characterControl, Map::MapManager& mapManager,
                               UI::Screens::BaseScreen* battleScreen,
                               Services::Timer::ITimerService& timerService);

    /// The character passed the end door: takes the run's time and completes the level. Only
    /// the first pass of a battle counts.
    void EndLogic();
    /// The win through the end room, once per battle.
    void CompleteLevel();
    /// The character's model and the battle panels come back after a cutscene.
    void ActivateSceneObjects();
    void OpenDoor();
    void CloseDoor();
    /// The skip button: nothing plays that could be skipped.
    void SkipCutscene();

    /// Takes its handlers off the Battle screen and the end room.
    void Dispose() override;

    Map::Rooms::Variables::StartRoom* StartRoom() const { return _startRoom.Get(); }
    Map::Rooms::Variables::EndRoom* EndRoom() const { return _endRoom.Get(); }
    /// The run's stopwatch seconds taken at the end door.
    float StopStopwatch() const { return _stopStopwatch; }
    bool IsLevelEnded() const { return _levelEnded; }

private:
    void InitializeRooms();
    // Null once the screen is gone, or when the screen shown is not the Battle screen.
    UI::Screens::Battle::BattleScreen* BattleScreen() const;

    Engine::ObjectRef<Entities::Character::CharacterControl> _characterControl;
    Map::MapManager* _mapManager = nullptr;
    Engine::ObjectRef<UI::Screens::BaseScreen> _battleScreen;
    Services::Timer::ITimerService* _timerService = nullptr;
    Engine::ObjectRef<Map::Rooms::Variables::StartRoom> _startRoom;
    Engine::ObjectRef<Map::Rooms::Variables::EndRoom> _endRoom;
    Engine::ObjectRef<Map::Rooms::Components::Door> _currentDoor;
    Engine::EventHandle _skipHandle;
    Engine::EventHandle _levelEndHandle;
    float _stopStopwatch = 0;
    // A battle ends once: a second walk through the end door (the game is stopped only when the
    // result shows, and a cutscene leaves it running) must neither re-read the stopwatch, which
    // is gone by then, nor pay the level again.
    bool _levelEnded = false;
    bool _levelCompleted = false;
};

} // namespace GamePlay

#pragma once
#include "engine/Container/Disposable.h"
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"
#include "engine/Routines/Routine.h"

namespace Engine {
class GameObject;
class TimelinePlayer;
} // namespace Engine
namespace GamePlay::Entities::Character {
class CharacterControl;
}
namespace GamePlay::Map {
class MapManager;
}
namespace GamePlay::Map::Environment::Data {
class EnvironmentDataService;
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
// rooms, plays the start cutscene when it is armed and the end cutscene at the end door, hides
// the character's model and the battle panels while one plays, lets the player skip it, opens
// and closes the door it shows, and hands the level's end over to the end room.
class CutsceneManager : public Engine::IDisposable {
public:
    /// Plays the start cutscene; set in the scene, may be absent.
    Engine::ObjectRef<Engine::TimelinePlayer> StartCutscenePlayer;
    /// Plays the end cutscene; set in the scene, may be absent.
    Engine::ObjectRef<Engine::TimelinePlayer> EndCutscenePlayer;

    /// The parent of the stand-in character that the end cutscene walks; set in the scene.
    void SetFakeCharacterModelParent(Engine::GameObject* parent);
    /// Where the arming of the two cutscenes is read and cleared; without it none is armed.
    void Construct(Map::Environment::Data::EnvironmentDataService* environment) { _environment = environment; }

    /// One step: keeps the four, listens to the skip button and to the end room, plays the start
    /// cutscene when it is armed (and disarms it), then yields a frame. A null `battleScreen`
    /// leaves the panels and the skip button alone.
    Engine::Routine Initialize(Entities::Character::CharacterControl& characterControl, Map::MapManager& mapManager,
                               UI::Screens::BaseScreen* battleScreen,
                               Services::Timer::ITimerService& timerService);

    /// The character passed the end door: takes the run's time, then plays the end cutscene when
    /// it is armed and can play, or completes the level at once. Only the first pass counts.
    void EndLogic();
    /// The win through the end room, once per battle.
    void CompleteLevel();
    /// The character's model and the battle panels come back after a cutscene.
    void ActivateSceneObjects();
    /// The door of the cutscene that plays.
    void OpenDoor();
    void CloseDoor();
    /// The skip button: a playing start or end cutscene jumps to its end (firing the signals it
    /// passes) and stops. Nothing plays: nothing changes.
    void SkipCutscene();

    /// Takes its handlers off the Battle screen, the end room and the players.
    void Dispose() override;

    Map::Rooms::Variables::StartRoom* StartRoom() const { return _startRoom.Get(); }
    Map::Rooms::Variables::EndRoom* EndRoom() const { return _endRoom.Get(); }
    /// The door the cutscene that plays (or played last) shows.
    Map::Rooms::Components::Door* CurrentDoor() const { return _currentDoor.Get(); }
    /// The run's stopwatch seconds taken at the end door.
    float StopStopwatch() const { return _stopStopwatch; }
    bool IsLevelEnded() const { return _levelEnded; }

private:
    void InitializeRooms();
    void PlayStartCutscene();
    void PlayEndCutscene();
    void FakeCharacterModelPosition();
    void StartCutscene(Engine::TimelinePlayer* player);
    void OnTimelineStopped(Engine::TimelinePlayer& player);
    static void SkipTimeline(Engine::TimelinePlayer* player);
    void StopListening(Engine::TimelinePlayer* player, Engine::EventHandle& handle);
    // Null once the screen is gone, or when the screen shown is not the Battle screen.
    UI::Screens::Battle::BattleScreen* BattleScreen() const;

    Engine::ObjectRef<Engine::GameObject> _fakeCharacterModelParent;
    Map::Environment::Data::EnvironmentDataService* _environment = nullptr;
    Engine::ObjectRef<Entities::Character::CharacterControl> _characterControl;
    Map::MapManager* _mapManager = nullptr;
    Engine::ObjectRef<UI::Screens::BaseScreen> _battleScreen;
    Services::Timer::ITimerService* _timerService = nullptr;
    Engine::ObjectRef<Map::Rooms::Variables::StartRoom> _startRoom;
    Engine::ObjectRef<Map::Rooms::Variables::EndRoom> _endRoom;
    Engine::ObjectRef<Map::Rooms::Components::Door> _currentDoor;
    Engine::EventHandle _skipHandle;
    Engine::EventHandle _levelEndHandle;
    Engine::EventHandle _startStoppedHandle;
    Engine::EventHandle _endStoppedHandle;
    float _stopStopwatch = 0;
    // A battle ends once: a second walk through the end door (the game is stopped only when the
    // result shows, and a cutscene leaves it running) must neither re-read the stopwatch, which
    // is gone by then, nor pay the level again.
    bool _levelEnded = false;
    bool _levelCompleted = false;
};

} // namespace GamePlay

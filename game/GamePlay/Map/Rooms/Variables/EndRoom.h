#pragma once
#include "GamePlay/GameModes/GameModeType.h"
#include "GamePlay/Map/Rooms/Base/SafetyRoom.h"

#include "engine/Core/Event.h"
#include "engine/Core/Object.h"

namespace Audio {
class IAudioManager;
}
namespace GamePlay::GameModes::Levels {
class LevelsManager;
}
namespace GamePlay::Map::Rooms::Components {
class Door;
}
namespace Services::Sequence {
class IGameplaySequence;
}
namespace UI::Managers {
class IUIManager;
}

namespace GamePlay::Map::Rooms::Variables {

// The last room of a campaign level or of the first run: its door opens while the character is
// inside, and walking through the door ends the run.
class EndRoom : public Base::SafetyRoom {
public:
    using SafetyRoom::SafetyRoom;

    void Inject(Engine::Container& container) override;
    void Initialize(const Data::RoomSpawnData& data) override;

    Components::Door* Door() const { return _door.Get(); }
    /// The character walked through the door: raises `OnLevelEnd`.
    void End();
    /// The win, with the run's stopwatch seconds: the game stops, "Victory" sounds, the levels
    /// service records the level and the result popup shows it.
    /// @warning Pays the level's rewards on every call: whoever calls it makes sure a battle
    /// calls it once.
    void CompleteLevel(float stopStopwatch);

    Engine::Event<> OnLevelEnd;

protected:
    void OnDestroy() override;

private:
    void RemoveDoorHandlers();
    void UpdateResultPopup(GameModes::GameModeType gameModeType);

    GameModes::Levels::LevelsManager* _levelsManager = nullptr;
    UI::Managers::IUIManager* _uiManager = nullptr;
    Services::Sequence::IGameplaySequence* _gameplaySequence = nullptr;
    Audio::IAudioManager* _audioManager = nullptr;

    Engine::ObjectRef<Components::Door> _door;
    Engine::EventHandle _doorPassed;
    Engine::EventHandle _roomEntered;
    Engine::EventHandle _roomLeft;
};

} // namespace GamePlay::Map::Rooms::Variables

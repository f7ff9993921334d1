#pragma once
#include "GamePlay/GameModes/GameModeType.h"
#include "GamePlay/Map/Rooms/Base/SafetyRoom.h"
#include "GamePlay/Rewards/RewardResult.h"

#include "engine/Core/Event.h"
#include "engine/Core/Object.h"

#include <optional>

namespace Audio {
class IAudioManager;
}
namespace GamePlay::GameModes {
class GameMode;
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
namespace Tutorial {
class TutorialManager;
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
    /// service records the level and the result popup shows it. The first run's win pays the
    /// first run's rewards and stars instead, shows its own result and moves the tutorial on to
    /// the base spell's upgrade with the player's own spells back.
    /// @warning Pays the level's rewards on every call: whoever calls it makes sure a battle
    /// calls it once.
    void CompleteLevel(float stopStopwatch);

    Engine::Event<> OnLevelEnd;

protected:
    void OnDestroy() override;

private:
    void RemoveDoorHandlers();
    bool PlaysFirstRun() const;
    void CompleteFirstRun(float stopStopwatch);
    void UpdateResultPopup(GameModes::GameModeType gameModeType, const std::optional<Rewards::RewardResult>* rewards);

    GameModes::Levels::LevelsManager* _levelsManager = nullptr;
    UI::Managers::IUIManager* _uiManager = nullptr;
    Services::Sequence::IGameplaySequence* _gameplaySequence = nullptr;
    Audio::IAudioManager* _audioManager = nullptr;
    ::Tutorial::TutorialManager* _tutorialManager = nullptr;
    GameModes::GameMode* _gameMode = nullptr;

    Engine::ObjectRef<Components::Door> _door;
    Engine::EventHandle _doorPassed;
    Engine::EventHandle _roomEntered;
    Engine::EventHandle _roomLeft;
};

} // namespace GamePlay::Map::Rooms::Variables

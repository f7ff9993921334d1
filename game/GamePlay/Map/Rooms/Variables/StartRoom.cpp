/*
 * Times the run from the room's side: Initialize resets the battle stopwatch, and the first exit
 * of a character starts it. Initialize also looks up the start door, which stays null when the
 * decorator has none.
 */
#include "GamePlay/Map/Rooms/Variables/StartRoom.h"

#include "Services/Sequence/GameplaySequence.h"

#include "GamePlay/Map/Rooms/Components/Door.h"
#include "Services/Timer/ITimerService.h"

#include "engine/Container/Container.h"
#include "engine/Scene/GameObject.h"

namespace GamePlay::Map::Rooms::Variables {

void StartRoom::Inject(Engine::Container& container) {
    SafetyRoom::Inject(container);
    _timerService = &container.Resolve<Services::Timer::ITimerService>();
    _starsTimer = Services::Sequence::GameplaySequence::BATTLE_STARS_TIMER;
}

void StartRoom::Initialize(const Data::RoomSpawnData& data) {
    SafetyRoom::Initialize(data);
    if (_timerService) _timerService->ResetStopwatch(Services::Sequence::GameplaySequence::BATTLE_STARS_TIMER);
    DecorateEdge(data, &Map::Environment::EnvironmentPatternCollection::StartEdge, "StartEdge");
    Engine::GameObject* door = RoomDecorator().StartDoor();
    _door = door ? door->GetComponentInChildren<Components::Door>(true) : nullptr;
}

void StartRoom::CharacterLeft(IRoomCharacter& character) {
    SafetyRoom::CharacterLeft(character);
    // The flag is cleared before the stopwatch starts and is not set again here, so walking back
    // in and out does not start it a second time.
    if (!_isFirstTime) return;
    _isFirstTime = false;
    if (_timerService) _timerService->StartStopwatch(_starsTimer);
}

} // namespace GamePlay::Map::Rooms::Variables

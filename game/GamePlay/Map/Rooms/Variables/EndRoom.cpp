#include "GamePlay/Map/Rooms/Variables/EndRoom.h"

#include "GamePlay/Map/Rooms/Components/Door.h"

#include "engine/Scene/GameObject.h"

namespace GamePlay::Map::Rooms::Variables {

void EndRoom::Initialize(const Data::RoomSpawnData& data) {
    SafetyRoom::Initialize(data);
    // Every hand-out dresses the room with a new door: the handlers of the last one go first,
    // or the room would go on opening a door that is gone.
    RemoveDoorHandlers();
    Engine::GameObject* doorObject = RoomDecorator().EndDoor();
    Components::Door* door = doorObject ? doorObject->GetComponentInChildren<Components::Door>(true) : nullptr;
    _door = Engine::ObjectRef<Components::Door>(door);
    if (!door) return;
    _doorPassed = door->OnCharacterPassed.Subscribe([this] { End(); });
    _roomEntered = OnHaveCharacter.Subscribe([this](BaseRoom&) {
        if (Components::Door* current = _door.Get()) current->OpenDoor();
    });
    _roomLeft = OnCharacterOut.Subscribe([this] {
        if (Components::Door* current = _door.Get()) current->CloseDoor();
    });
}

void EndRoom::End() { OnLevelEnd.Invoke(); }

void EndRoom::OnDestroy() {
    RemoveDoorHandlers();
    SafetyRoom::OnDestroy();
}

void EndRoom::RemoveDoorHandlers() {
    if (Components::Door* door = _door.Get()) door->OnCharacterPassed.Unsubscribe(_doorPassed);
    OnHaveCharacter.Unsubscribe(_roomEntered);
    OnCharacterOut.Unsubscribe(_roomLeft);
    _doorPassed = _roomEntered = _roomLeft = {};
}

} // namespace GamePlay::Map::Rooms::Variables

/*
 * Looks up the left safe room door during Initialize and locks or unlocks it on request;
 * activation and deactivation both unlock it, so a lock does not carry over between them.
 */
#include "GamePlay/Map/Rooms/Variables/SafeRoom.h"

#include "GamePlay/Map/Rooms/Components/SafeDoor.h"

#include "engine/Scene/GameObject.h"

namespace GamePlay::Map::Rooms::Variables {

void SafeRoom::Initialize(const Data::RoomSpawnData& data) {
    SafetyRoom::Initialize(data);
    Engine::GameObject* door = RoomDecorator().LeftSafeRoomDoor();
    // Stays null without a door, and both bounder calls then do nothing.
    _bounderDoor = door ? door->GetComponentInChildren<Components::SafeDoor>(true) : nullptr;
}

void SafeRoom::Activate() {
    SafetyRoom::Activate();
    DeactivateBounder();
}

void SafeRoom::Deactivate() {
    SafetyRoom::Deactivate();
    DeactivateBounder();
}

void SafeRoom::ActivateBounder() {
    if (_bounderDoor) _bounderDoor->LockDoor();
}

void SafeRoom::DeactivateBounder() {
    if (_bounderDoor) _bounderDoor->UnlockDoor();
}

} // namespace GamePlay::Map::Rooms::Variables

#pragma once
#include "GamePlay/Map/Rooms/Base/SafetyRoom.h"

namespace GamePlay::Map::Rooms::Components {
class SafeDoor;
}

namespace GamePlay::Map::Rooms::Variables {

// The safe room between dangerous stretches; its bounder, the force field at its back, can be
// locked behind the character.
class SafeRoom : public Base::SafetyRoom {
public:
    using SafetyRoom::SafetyRoom;

    void Initialize(const Data::RoomSpawnData& data) override;
    void Activate() override;
    void Deactivate() override;

    void ActivateBounder();
    void DeactivateBounder();
    Components::SafeDoor* BounderDoor() const { return _bounderDoor; }

private:
    Components::SafeDoor* _bounderDoor = nullptr;
};

} // namespace GamePlay::Map::Rooms::Variables

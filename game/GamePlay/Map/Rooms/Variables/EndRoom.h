#pragma once
#include "GamePlay/Map/Rooms/Base/SafetyRoom.h"

#include "engine/Core/Event.h"
#include "engine/Scene/Object.h"

namespace GamePlay::Map::Rooms::Components {
class Door;
}

namespace GamePlay::Map::Rooms::Variables {

// The last room of a campaign level or of the first run: its door opens while the character is
// inside, and walking through the door ends the run.
class EndRoom : public Base::SafetyRoom {
public:
    using SafetyRoom::SafetyRoom;

    void Initialize(const Data::RoomSpawnData& data) override;

    Components::Door* Door() const { return _door.Get(); }
    void End();

    Engine::Event<> OnLevelEnd;

protected:
    void OnDestroy() override;

private:
    void RemoveDoorHandlers();

    Engine::ObjectRef<Components::Door> _door;
    Engine::EventHandle _doorPassed;
    Engine::EventHandle _roomEntered;
    Engine::EventHandle _roomLeft;
};

} // namespace GamePlay::Map::Rooms::Variables

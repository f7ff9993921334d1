#pragma once
#include "GamePlay/Map/Rooms/Base/SafetyRoom.h"

#include <string>

namespace Services::Timer {
class ITimerService;
}
namespace GamePlay::Map::Rooms::Components {
class Door;
}

namespace GamePlay::Map::Rooms::Variables {

// The first room of every run: the run's stopwatch starts when the character first walks out.
class StartRoom : public Base::SafetyRoom {
public:
    using SafetyRoom::SafetyRoom;

    void Inject(Engine::Container& container) override;
    void Initialize(const Data::RoomSpawnData& data) override;

    Components::Door* Door() const { return _door; }

protected:
    void CharacterLeft(IRoomCharacter& character) override;

private:
    Services::Timer::ITimerService* _timerService = nullptr;
    Components::Door* _door = nullptr;
    // Once per instance, which lives as long as its battle scene.
    bool _isFirstTime = true;
    // The stopwatch's name, made with the room rather than when the character walks out.
    std::string _starsTimer;
};

} // namespace GamePlay::Map::Rooms::Variables

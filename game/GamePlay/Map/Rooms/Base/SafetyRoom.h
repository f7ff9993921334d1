#pragma once
#include "GamePlay/Map/Rooms/Base/BaseRoom.h"

namespace GamePlay::GameModes {
class CheckPoints;
}

namespace GamePlay::Map::Rooms::Base {

// A room where the character is safe: walking in moves the respawn point here and flips the
// character's safe-zone state, walking out flips it back.
class SafetyRoom : public BaseRoom {
public:
    SafetyRoom(Layout layout, Engine::Transform& checkPoint);

    void Inject(Engine::Container& container) override;
    // The base steps, then both sides dressed from one of the theme's small side patterns.
    void Initialize(const Data::RoomSpawnData& data) override;

protected:
    void CharacterEntered(IRoomCharacter& character) override;
    void CharacterLeft(IRoomCharacter& character) override;

private:
    Engine::Transform* _checkPoint;
    GameModes::CheckPoints* _checkPoints = nullptr;
};

} // namespace GamePlay::Map::Rooms::Base

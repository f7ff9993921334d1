#pragma once

namespace GamePlay::Map::Rooms {

// What the rooms and the map need of the battle's character: rooms know it by this component on
// the object whose collider enters them, and safety rooms flip its safe-zone state on every
// entry and every exit.
class IRoomCharacter {
public:
    virtual ~IRoomCharacter() = default;
    // Inverts the character's safe-zone state.
    virtual void IsSafeZone() = 0;
};

} // namespace GamePlay::Map::Rooms

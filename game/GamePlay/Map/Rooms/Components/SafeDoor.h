#pragma once
#include "engine/Scene/Component.h"

namespace GamePlay::Map::Rooms::Components {

// A safe room's force field. Open, it lets everything through; locked, it sits on the wall
// layer, so that the character, enemies and projectiles treat it as a wall.
class SafeDoor : public Engine::Component {
public:
    static constexpr const char* LOCKED_LAYER = "Wall";
    static constexpr const char* UNLOCKED_LAYER = "SafeZone";

    explicit SafeDoor(Engine::GameObject& safeField);

    void LockDoor();
    void UnlockDoor();
    bool IsLocked() const;

private:
    Engine::GameObject* _safeField;
};

} // namespace GamePlay::Map::Rooms::Components

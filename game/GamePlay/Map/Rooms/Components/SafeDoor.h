#pragma once
#include "engine/Scene/Component.h"

#include <memory>

namespace Engine {
class MeshRenderer;
struct Material;
} // namespace Engine

namespace GamePlay::Map::Rooms::Components {

// A safe room's force field. Open, it lets everything through; locked, it sits on the wall
// layer, so that the character, enemies and projectiles treat it as a wall.
class SafeDoor : public Engine::Component {
public:
    static constexpr const char* LOCKED_LAYER = "Wall";
    static constexpr const char* UNLOCKED_LAYER = "SafeZone";

    // The field's mesh renderer, if it has one, shows which state it is in.
    SafeDoor(Engine::GameObject& safeField, std::shared_ptr<Engine::Material> lockFieldMaterial,
             std::shared_ptr<Engine::Material> unlockFieldMaterial);

    void LockDoor();
    void UnlockDoor();
    bool IsLocked() const;

private:
    Engine::GameObject* _safeField;
    std::shared_ptr<Engine::Material> _lockFieldMaterial;
    std::shared_ptr<Engine::Material> _unlockFieldMaterial;
    Engine::MeshRenderer* _renderer;
};

} // namespace GamePlay::Map::Rooms::Components

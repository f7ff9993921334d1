#pragma once
#include "engine/Scene/Component.h"

#include <memory>

namespace Engine {
class Animator;
class MeshRenderer;
struct Material;
} // namespace Engine

namespace GamePlay::Map::Rooms::Components {

// A safe room's force field. Open, it lets everything through; locked, it sits on the wall
// layer, so that the character, enemies and projectiles treat it as a wall. Its animator's bool
// "IsLocked", when it has one, follows, so that the field shows the change.
class SafeDoor : public Engine::Component {
public:
    static constexpr const char* LOCKED_LAYER = "Wall";
    static constexpr const char* UNLOCKED_LAYER = "SafeZone";
    static constexpr const char* IS_LOCKED = "IsLocked";

    // The field's mesh renderer (on it or below it), if it has one, shows which state it is in.
    SafeDoor(Engine::GameObject& safeField, std::shared_ptr<Engine::Material> lockFieldMaterial,
             std::shared_ptr<Engine::Material> unlockFieldMaterial);

    void LockDoor();
    void UnlockDoor();
    bool IsLocked() const;

protected:
    void Start() override;

private:
    Engine::Animator* FieldAnimator() const;
    void ShowLocked(bool isLocked);

    Engine::GameObject* _safeField;
    std::shared_ptr<Engine::Material> _lockFieldMaterial;
    std::shared_ptr<Engine::Material> _unlockFieldMaterial;
    Engine::MeshRenderer* _renderer;
    const int _isLocked;
};

} // namespace GamePlay::Map::Rooms::Components

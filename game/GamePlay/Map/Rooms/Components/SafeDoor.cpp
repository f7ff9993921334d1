/*
 * Locks and unlocks a force field by changing its physics layer, material and animator bool
 * together. The layer is the state that IsLocked reads; the material and the animator only show
 * it, and either the renderer or the animator may be absent.
 */
#include "GamePlay/Map/Rooms/Components/SafeDoor.h"

#include "engine/Animation/Animator.h"
#include "engine/Core/Log.h"
#include "engine/Physics/Physics.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Scene/GameObject.h"

namespace GamePlay::Map::Rooms::Components {

namespace {
void MoveToLayer(Engine::GameObject& field, const char* layerName) {
    int layer = Engine::Physics::NameToLayer(layerName);
    // A negative index means an unknown layer name. The field then keeps its old layer, although
    // the caller still changes the material and the animator.
    if (layer < 0) {
        Engine::Log::Error(std::string("The physics layer '") + layerName + "' is not configured");
        return;
    }
    field.SetLayer(layer);
}
} // namespace

// The renderer is looked up once, here, so the field's mesh must already exist; the animator is
// looked up at each use instead.
SafeDoor::SafeDoor(Engine::GameObject& safeField, std::shared_ptr<Engine::Material> lockFieldMaterial,
                   std::shared_ptr<Engine::Material> unlockFieldMaterial)
    : _safeField(&safeField),
      _lockFieldMaterial(std::move(lockFieldMaterial)),
      _unlockFieldMaterial(std::move(unlockFieldMaterial)),
      _renderer(safeField.GetComponentInChildren<Engine::MeshRenderer>(true)),
      _isLocked(Engine::Animator::StringToHash(IS_LOCKED)) {}

Engine::Animator* SafeDoor::FieldAnimator() const { return Owner().GetComponentInChildren<Engine::Animator>(true); }

void SafeDoor::Start() {
    // A field comes up standing in its state, rather than playing its way there.
    if (Engine::Animator* animator = FieldAnimator()) animator->Advance(animator->CurrentStateLength());
}

void SafeDoor::LockDoor() {
    MoveToLayer(*_safeField, LOCKED_LAYER);
    if (_renderer) _renderer->SetMaterial(_lockFieldMaterial);
    ShowLocked(true);
}

void SafeDoor::UnlockDoor() {
    MoveToLayer(*_safeField, UNLOCKED_LAYER);
    if (_renderer) _renderer->SetMaterial(_unlockFieldMaterial);
    ShowLocked(false);
}

void SafeDoor::ShowLocked(bool isLocked) {
    Engine::Animator* animator = FieldAnimator();
    if (animator) animator->SetBool(_isLocked, isLocked);
}

// Follows the layer whoever set it: a field that starts on the wall layer counts as locked before
// LockDoor is ever called.
bool SafeDoor::IsLocked() const { return _safeField->Layer() == Engine::Physics::NameToLayer(LOCKED_LAYER); }

} // namespace GamePlay::Map::Rooms::Components

#include "GamePlay/Map/Rooms/Components/SafeDoor.h"

#include "engine/Core/Log.h"
#include "engine/Physics/Physics.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Scene/GameObject.h"

namespace GamePlay::Map::Rooms::Components {

namespace {
void MoveToLayer(Engine::GameObject& field, const char* layerName) {
    int layer = Engine::Physics::NameToLayer(layerName);
    if (layer < 0) {
        Engine::Log::Error(std::string("The physics layer '") + layerName + "' is not configured");
        return;
    }
    field.SetLayer(layer);
}
} // namespace

SafeDoor::SafeDoor(Engine::GameObject& safeField, std::shared_ptr<Engine::Material> lockFieldMaterial,
                   std::shared_ptr<Engine::Material> unlockFieldMaterial)
    : _safeField(&safeField),
      _lockFieldMaterial(std::move(lockFieldMaterial)),
      _unlockFieldMaterial(std::move(unlockFieldMaterial)),
      _renderer(safeField.GetComponent<Engine::MeshRenderer>()) {}

void SafeDoor::LockDoor() {
    MoveToLayer(*_safeField, LOCKED_LAYER);
    if (_renderer) _renderer->SetMaterial(_lockFieldMaterial);
}

void SafeDoor::UnlockDoor() {
    MoveToLayer(*_safeField, UNLOCKED_LAYER);
    if (_renderer) _renderer->SetMaterial(_unlockFieldMaterial);
}

bool SafeDoor::IsLocked() const { return _safeField->Layer() == Engine::Physics::NameToLayer(LOCKED_LAYER); }

} // namespace GamePlay::Map::Rooms::Components

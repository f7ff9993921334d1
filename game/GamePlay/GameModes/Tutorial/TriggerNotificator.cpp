#include "GamePlay/GameModes/Tutorial/TriggerNotificator.h"

#include "GamePlay/Map/Rooms/IRoomCharacter.h"

#include "engine/Physics/Collider.h"
#include "engine/Scene/GameObject.h"

namespace GamePlay::GameModes::Tutorial {

namespace {
bool IsCharacter(Engine::Collider& collider) {
    // The character is one of the components of the object whose collider enters, as rooms see it.
    for (const auto& component : collider.Owner().Components()) {
        if (dynamic_cast<Map::Rooms::IRoomCharacter*>(component.get())) return true;
    }
    return false;
}
} // namespace

void TriggerNotificator::OnTriggerEnter(Engine::Collider& other) {
    if (!IsCharacter(other)) return;
    if (_triggeredOnce && _isTriggered) return;
    if (_triggeredOnce) _isTriggered = true;
    OnCharacterTriggered.Invoke();
}

} // namespace GamePlay::GameModes::Tutorial

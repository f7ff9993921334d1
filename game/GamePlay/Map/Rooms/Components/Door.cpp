/*
 * Keeps a door's state in its animator alone: opening and closing set one bool and IsOpen reads it
 * back, so a door without an animator ignores both calls and reports closed. A passing character
 * only raises an event; the door does not move by itself.
 */
#include "GamePlay/Map/Rooms/Components/Door.h"

#include "GamePlay/Map/Rooms/Base/BaseRoom.h"

#include "engine/Animation/Animator.h"
#include "engine/Scene/GameObject.h"

namespace GamePlay::Map::Rooms::Components {

Engine::Animator* Door::DoorAnimator() const { return Owner().GetComponentInChildren<Engine::Animator>(true); }

void Door::OpenDoor() {
    if (Engine::Animator* animator = DoorAnimator()) animator->SetBool(_isOpen, true);
}

void Door::CloseDoor() {
    if (Engine::Animator* animator = DoorAnimator()) animator->SetBool(_isOpen, false);
}

bool Door::IsOpen() const {
    Engine::Animator* animator = DoorAnimator();
    return animator && animator->GetBool(_isOpen);
}

void Door::Start() {
    // A door comes up standing in its state, rather than playing its way there.
    if (Engine::Animator* animator = DoorAnimator()) animator->Advance(animator->CurrentStateLength());
}

void Door::OnTriggerEnter(Engine::Collider& other) {
    if (Base::CharacterOf(other)) OnCharacterPassed.Invoke();
}

} // namespace GamePlay::Map::Rooms::Components

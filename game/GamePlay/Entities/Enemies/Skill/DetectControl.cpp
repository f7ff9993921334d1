/*
 * Turns the trigger callbacks of a sphere into events that carry the character, dropping colliders
 * whose object has no CharacterControl. The sphere is either set with SetCollider or looked up on
 * the same object when first needed.
 */
#include "GamePlay/Entities/Enemies/Skill/DetectControl.h"

#include "GamePlay/Entities/Character/CharacterControl.h"

#include "engine/Core/Log.h"
#include "engine/Physics/SphereCollider.h"
#include "engine/Scene/GameObject.h"

namespace GamePlay::Entities::Enemies::Skill {

void DetectControl::SetCollider(Engine::SphereCollider* collider) { _collider = collider; }

Engine::SphereCollider* DetectControl::Sphere() {
    // The found sphere is remembered; while the reference is empty, each call searches again.
    if (!_collider) _collider = Owner().GetComponent<Engine::SphereCollider>();
    return _collider.Get();
}

void DetectControl::ChangeRadius(float radius) {
    if (auto* sphere = Sphere()) sphere->Radius = radius;
    else Engine::Log::Error("Detection on '" + Owner().Name + "' has no sphere: its radius cannot be set");
}

float DetectControl::Radius() const {
    // Being const, this cannot store what it finds, so it repeats the search until Sphere or
    // SetCollider has filled the reference.
    auto* sphere = _collider ? _collider.Get() : Owner().GetComponent<Engine::SphereCollider>();
    // A result of 0 can also mean that there is no sphere.
    return sphere ? sphere->Radius : 0.0f;
}

Character::CharacterControl* DetectControl::CharacterOf(Engine::Collider& other) {
    return other.Owner().GetComponent<Character::CharacterControl>();
}

void DetectControl::OnTriggerEnter(Engine::Collider& other) {
    if (auto* character = CharacterOf(other)) OnTriggerEntered.Invoke(*character);
}

void DetectControl::OnTriggerStay(Engine::Collider& other) {
    if (auto* character = CharacterOf(other)) OnTriggerStayed.Invoke(*character);
}

void DetectControl::OnTriggerExit(Engine::Collider& other) {
    if (auto* character = CharacterOf(other)) OnTriggerExited.Invoke(*character);
}

} // namespace GamePlay::Entities::Enemies::Skill

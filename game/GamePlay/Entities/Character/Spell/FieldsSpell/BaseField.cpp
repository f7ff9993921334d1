/*
 * Runs a field's life as one timer: Initialize places it and starts the timer, and the timer ends
 * in ReturnToPool, which may also be called earlier.
 */
#include "GamePlay/Entities/Character/Spell/FieldsSpell/BaseField.h"

#include "Services/ObjectPool/PoolDestroyable.h"

#include "engine/Scene/GameObject.h"
#include "engine/Scene/Transform.h"

namespace GamePlay::Entities::Character::Spell::FieldsSpell {

void BaseField::Initialize(const glm::vec3& position, float lifeTime, float fieldRadius) {
    Engine::Transform& transform = GetTransform();
    transform.SetPosition(position);
    _lifeTime = lifeTime;
    transform.SetLocalScale({fieldRadius, transform.GetLocalScale().y, fieldRadius});
    // A field may be initialized again while its old timer runs; left alone, that timer would send
    // it back too early.
    StopRoutine(_lifeTimeRoutine);
    _lifeTimeRoutine = StartRoutine(LifeTimeRoutine());
}

void BaseField::ReturnToPool() {
    StopRoutine(_lifeTimeRoutine);
    _lifeTimeRoutine = {};
    if (auto* destroyable = Owner().GetComponent<Services::ObjectPool::PoolDestroyable>()) {
        destroyable->DestroyObject();
    } else {
        Engine::GameObject::Destroy(Owner());
    }
}

Engine::Routine BaseField::LifeTimeRoutine() {
    co_await Engine::WaitForSeconds{_lifeTime};
    // Cleared first, so that ReturnToPool does not stop the routine that is calling it.
    _lifeTimeRoutine = {};
    ReturnToPool();
}

} // namespace GamePlay::Entities::Character::Spell::FieldsSpell

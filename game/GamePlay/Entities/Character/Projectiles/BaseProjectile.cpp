/*
 * Flies a reusable shot along its own forward axis until time or an obstacle ends it. Awake finds
 * the body once, OnEnable resets what the last flight left, and Update renews the velocity each
 * frame; both endings go through ReturnToPool.
 */
#include "GamePlay/Entities/Character/Projectiles/BaseProjectile.h"

#include "Services/ObjectPool/PoolDestroyable.h"

#include "engine/Core/Time.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Scene/GameObject.h"
#include "engine/Scene/Transform.h"

namespace GamePlay::Entities::Character::Projectiles {

void BaseProjectile::Awake() { _rigidbody = Owner().GetComponent<Engine::Rigidbody>(); }

void BaseProjectile::OnEnable() {
    _lifeLeft = _lifeTime;
    // A fan number has to be set after enabling, or it is wiped here.
    _volley = 0;
    if (Engine::Rigidbody* body = _rigidbody.Get()) body->SetVelocity(glm::vec3(0.0f));
}

void BaseProjectile::Update() {
    _lifeLeft -= Engine::Time::DeltaTime();
    if (_lifeLeft <= 0) {
        // Returns at once, so an expired shot is not given new velocity.
        ReturnToPool();
        return;
    }
    if (Engine::Rigidbody* body = _rigidbody.Get()) {
        body->SetVelocity(GetTransform().Forward() * static_cast<float>(_speed));
    }
}

void BaseProjectile::Initialize(const glm::vec3& position, const glm::quat& rotation) {
    GetTransform().SetPosition(position);
    GetTransform().SetRotation(rotation);
}

void BaseProjectile::ReturnToPool() {
    if (auto* destroyable = Owner().GetComponent<Services::ObjectPool::PoolDestroyable>()) {
        destroyable->DestroyObject();
    } else {
        Engine::GameObject::Destroy(Owner());
    }
}

void BaseProjectile::OnTriggerEnter(Engine::Collider& other) {
    const Engine::GameObject& object = other.Owner();
    // Either the layer or the tag is enough to stop it.
    if (InMask(_blockLayerMask, object.Layer()) || object.Tag == WALL_TAG) ReturnToPool();
}

} // namespace GamePlay::Entities::Character::Projectiles

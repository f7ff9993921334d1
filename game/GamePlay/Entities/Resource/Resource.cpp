#include "GamePlay/Entities/Resource/Resource.h"

#include "GamePlay/Entities/Character/ICatchHandler.h"
#include "GamePlay/Entities/ICatcheable.h"

#include "engine/Physics/Collider.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Scene/GameObject.h"

namespace GamePlay::Entities::Resource {

void Resource::OnEnable() {
    // The effects never change on a pooled pickup: gathered once, when it first comes out.
    if (_gathered) return;
    _catcheables = Owner().GetComponents<ICatcheable>();
    _gathered = true;
}

void Resource::Initialize(const glm::vec3& position, const std::string& key) {
    GetTransform().SetPosition(position);
    _key = key;
    _caught = false;
}

bool Resource::Catch(Character::ICatchHandler& catchHandler) {
    if (_caught) return false;
    _caught = true;
    OnCaught.Invoke(*this);
    for (ICatcheable* catcheable : _catcheables) catcheable->Catch(catchHandler);
    return true;
}

void Resource::OnTriggerEnter(Engine::Collider& other) { CatchBy(other); }

void Resource::OnCollisionEnter(const Engine::Collision& collision) {
    if (collision.Other) CatchBy(*collision.Other);
}

void Resource::CatchBy(Engine::Collider& other) {
    // Walls and enemies have no catch handler on their body; a collider without a body catches nothing.
    auto* body = other.Owner().GetComponentInParent<Engine::Rigidbody>();
    if (!body) return;
    auto* handler = body->Owner().GetComponent<Character::ICatchHandler>();
    if (handler) Catch(*handler);
}

} // namespace GamePlay::Entities::Resource

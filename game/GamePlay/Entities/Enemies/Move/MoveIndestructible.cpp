#include "GamePlay/Entities/Enemies/Move/MoveIndestructible.h"

#include "engine/Physics/Collider.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/RaycastHit.h"
#include "engine/Scene/GameObject.h"

namespace GamePlay::Entities::Enemies::Move {

void MoveIndestructible::FixedUpdate() {
    MovementLogic();
    Engine::Transform& transform = GetTransform();
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(transform.Position(), -transform.Forward(), _lengthForTurn,
                                  Engine::Physics::DEFAULT_RAYCAST_LAYERS, hit)) {
        return;
    }
    if (!hit.Collider || !InBlockMask(hit.Collider->Owner().Layer())) return;
    glm::quat turn = glm::angleAxis(glm::radians(_turnAngle), glm::vec3(0, 1, 0));
    transform.SetRotation(turn * transform.Rotation());
}

} // namespace GamePlay::Entities::Enemies::Move

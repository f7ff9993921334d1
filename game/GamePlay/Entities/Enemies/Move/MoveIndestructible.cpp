/*
 * Adds a backward ray to each step of the forward mover and turns the body when the ray meets a
 * blocking object.
 */
#include "GamePlay/Entities/Enemies/Move/MoveIndestructible.h"

#include "engine/Physics/Collider.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/RaycastHit.h"
#include "engine/Scene/GameObject.h"
#include "engine/Scene/Transform.h"

namespace GamePlay::Entities::Enemies::Move {

void MoveIndestructible::FixedUpdate() {
    MoveForward::FixedUpdate();
    Engine::Transform& transform = GetTransform();
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(transform.Position(), -transform.Forward(), _lengthForTurn,
                                  Engine::Physics::DEFAULT_RAYCAST_LAYERS, hit))
        return;
    // Only the one reported hit is judged; if it does not block, there is no turn in this step.
    if (!hit.Collider || !IsBlocking(*hit.Collider)) return;
    // Multiplied on the right, the turn is about the body's own vertical axis and adds to its
    // present heading.
    transform.SetRotation(transform.Rotation() * glm::angleAxis(glm::radians(_turnAngle), glm::vec3(0.0f, 1.0f, 0.0f)));
}

} // namespace GamePlay::Entities::Enemies::Move

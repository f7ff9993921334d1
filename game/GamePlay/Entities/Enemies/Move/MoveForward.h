#pragma once
#include "GamePlay/Entities/Enemies/Move/BaseMove.h"

#include "engine/Core/Object.h"

#include <glm/glm.hpp>

namespace Engine {
class Rigidbody;
}

namespace GamePlay::Entities::Enemies::Move {

// Drives the body straight ahead at the current speed and bounces off blocking objects: at once
// when a contact begins, and again now and then while a contact lasts (a body pressed into a
// wall, or stuck on an object tagged "Wall"), so that it never stays glued to it.
class MoveForward : public BaseMove {
public:
    // How far a bounce moves the body off what it hit, along the new heading.
    static constexpr float ADJUSTMENT_FACTOR = 0.05f;
    // Game seconds between two bounces of one lasting contact.
    static constexpr float REFLECT_COOLDOWN = 0.1f;
    static constexpr const char* WALL_TAG = "Wall";
    static constexpr const char* REBOUND_SOUND = "Rebound";

    void OnCollisionEnter(const Engine::Collision& collision) override;
    void OnCollisionStay(const Engine::Collision& collision) override;

    // The heading that looks along `direction` on the plane (world up); `fallback` when the
    // direction has no length there.
    static glm::quat LookRotation(const glm::vec3& direction, const glm::quat& fallback);

protected:
    void OnStart() override;
    // The physics-step handler.
    void FixedUpdate() override;
    void MovementLogic() override;

    bool IsBlocking(const Engine::Collider& other) const;
    // Turns the heading to its mirror image about the contact's normal, moves the body a little
    // off, and plays the bounce at the contact point.
    void Reflect(const Engine::Collision& collision);

    Engine::Rigidbody* Body() const { return _rigidbody.Get(); }

private:
    Engine::ObjectRef<Engine::Rigidbody> _rigidbody;
    // Game time of the last bounce of a lasting contact; contacts that begin do not touch it.
    double _lastReflectTime = -1.0e9;
};

} // namespace GamePlay::Entities::Enemies::Move

#pragma once
#include "GamePlay/Entities/Enemies/Move/BaseMove.h"

#include "engine/Scene/Object.h"

namespace Engine {
class Rigidbody;
}

namespace GamePlay::Entities::Enemies::Move {

// Goes straight ahead at its speed and bounces off what blocks it: at once when a contact begins,
// and again while a contact lasts (against a blocking layer or a wall), at most once per 0.1 s.
class MoveForward : public BaseMove {
public:
    static constexpr float ADJUSTMENT_FACTOR = 0.05f;
    static constexpr float REFLECT_COOLDOWN = 0.1f;
    static constexpr const char* WALL_TAG = "Wall";
    static constexpr const char* REBOUND_SOUND = "Rebound";

    void OnCollisionEnter(const Engine::Collision& collision) override;
    void OnCollisionStay(const Engine::Collision& collision) override;

protected:
    void Start() override;
    // Each physics step: the motion.
    void FixedUpdate() override;
    // The body's velocity becomes the forward direction times the speed.
    void MovementLogic() override;
    // Mirrors the heading on the contact's normal, steps off the surface and plays the rebound.
    void Reflect(const Engine::Collision& collision);

    Engine::Rigidbody* Body() const { return _rigidbody.Get(); }

private:
    Engine::ObjectRef<Engine::Rigidbody> _rigidbody;
    double _lastReflectTime = 0;
};

} // namespace GamePlay::Entities::Enemies::Move

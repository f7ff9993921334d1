#pragma once
#include "engine/Core/Object.h"
#include "engine/Scene/Component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>

namespace Engine {
class Rigidbody;
}

namespace GamePlay::Entities::Character::Projectiles {

// A pooled shot: flies straight ahead at a fixed speed and goes back to its pool at a wall, at
// a blocking layer or when its lifetime (game time) runs out. Each hand-out starts still, with a
// fresh lifetime.
class BaseProjectile : public Engine::Component {
public:
    static constexpr const char* WALL_TAG = "Wall";
    static constexpr int DEFAULT_SPEED = 60;
    static constexpr float DEFAULT_LIFE_TIME = 10.0f;

    /// Template data: what stops it, its speed (units a second) and its lifetime (seconds).
    void SetTemplate(std::uint32_t blockLayerMask, int speed = DEFAULT_SPEED, float lifeTime = DEFAULT_LIFE_TIME) {
        _blockLayerMask = blockLayerMask;
        _speed = speed;
        _lifeTime = lifeTime;
    }

    /// Places it in the world, facing where it flies.
    void Initialize(const glm::vec3& position, const glm::quat& rotation);
    /// The fan it was fired in (numbered from 1 by the guns); 0, as every hand-out starts, for
    /// none. Its targets count one hit per fan.
    void SetVolley(std::uint64_t volley) { _volley = volley; }
    std::uint64_t Volley() const { return _volley; }
    /// Switched off and back to its pool (destroyed when it belongs to none).
    void ReturnToPool();

    int Speed() const { return _speed; }
    float LifeTime() const { return _lifeTime; }
    std::uint32_t BlockLayerMask() const { return _blockLayerMask; }

    /// Back to the pool at a wall or a blocker.
    void OnTriggerEnter(Engine::Collider& other) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    static bool InMask(std::uint32_t mask, int layer) { return layer >= 0 && layer < 32 && ((mask >> layer) & 1u); }

private:
    int _speed = DEFAULT_SPEED;
    float _lifeTime = DEFAULT_LIFE_TIME;
    std::uint32_t _blockLayerMask = 0;
    Engine::ObjectRef<Engine::Rigidbody> _rigidbody;
    // Counted down in the frame loop rather than by a routine, so that a hand-out allocates
    // nothing; the scaled frame time stops while the game is paused.
    float _lifeLeft = DEFAULT_LIFE_TIME;
    std::uint64_t _volley = 0;
};

} // namespace GamePlay::Entities::Character::Projectiles

/*
 * Declares a scene component driven by engine callbacks: injection supplies input and audio,
 * SetEffects supplies the particles, and updates and collisions then change two independent flags,
 * one for moving and one for wall friction. Both flags start false and are readable from outside.
 */
#pragma once
#include "engine/Scene/Component.h"
#include "engine/Core/Object.h"

namespace Audio {
class IAudioManager;
}
namespace Engine {
class ParticleSystem;
}
namespace Services::Input {
class IInputService;
}

namespace GamePlay::Entities::Character {

// The character's movement effect, and the friction effect and sound while it presses against a
// wall.
class CharacterEffectsControl : public Engine::Component {
public:
    // Each axis component must exceed this in size to count as movement, so 0.001 itself is still
    // rest.
    static constexpr float AXIS_EPSILON = 0.001f;
    // Compared with the tag of the object that owns the other collider.
    static constexpr const char* WALL_TAG = "Wall";

    // The move effect may be absent.
    void SetEffects(Engine::ParticleSystem* moveParticle, Engine::ParticleSystem* frictionParticle);

    void Inject(Engine::Container& container) override;
    void Construct(Services::Input::IInputService& inputService, Audio::IAudioManager& audioManager);

    bool IsFrictionActive() const { return _isFrictionActive; }
    bool IsMoving() const { return _isMoving; }

    void OnCollisionEnter(const Engine::Collision& collision) override;
    void OnCollisionStay(const Engine::Collision& collision) override;
    void OnCollisionExit(const Engine::Collision& collision) override;

protected:
    void Update() override;

private:
    static bool IsWall(const Engine::Collision& collision);
    bool IsAxisZero() const;
    void PlayFriction(const Engine::Collision& collision);
    void StopFriction();

    Engine::ObjectRef<Engine::ParticleSystem> _moveParticle;
    Engine::ObjectRef<Engine::ParticleSystem> _frictionParticle;
    // Null until Construct runs; the methods check for that, so callbacks arriving earlier do
    // nothing with it.
    Services::Input::IInputService* _inputService = nullptr;
    Audio::IAudioManager* _audioManager = nullptr;
    // True between a PlayFriction and the next StopFriction, even when no friction effect is set.
    bool _isFrictionActive = false;
    bool _isMoving = false;
};

} // namespace GamePlay::Entities::Character

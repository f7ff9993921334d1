/*
 * Turns movement input and wall contacts into two effects. Update reads the input axis each time
 * it runs and switches the move particles only when the axis leaves or returns to the zero band.
 * The collision callbacks combine a contact with a wall and the current axis, then go through
 * PlayFriction or StopFriction, which share _isFrictionActive so that the particles and the muted
 * or unmuted sound switch once per change. SetEffects and the injected services supply what these
 * methods use.
 */
#include "GamePlay/Entities/Character/CharacterEffectsControl.h"

#include "Audio/EffectSoundConstants.h"
#include "Audio/IAudioManager.h"
#include "Services/Input/IInputService.h"

#include "engine/Container/Container.h"
#include "engine/Physics/Collider.h"
#include "engine/Render/ParticleSystem.h"
#include "engine/Scene/GameObject.h"

#include <cmath>

namespace GamePlay::Entities::Character {

void CharacterEffectsControl::SetEffects(Engine::ParticleSystem* moveParticle,
                                         Engine::ParticleSystem* frictionParticle) {
    _moveParticle = moveParticle;
    _frictionParticle = frictionParticle;
}

void CharacterEffectsControl::Inject(Engine::Container& container) {
    Construct(container.Resolve<Services::Input::IInputService>(), container.Resolve<Audio::IAudioManager>());
}

void CharacterEffectsControl::Construct(Services::Input::IInputService& inputService,
                                        Audio::IAudioManager& audioManager) {
    _inputService = &inputService;
    _audioManager = &audioManager;
}

void CharacterEffectsControl::Update() {
    // Without a move effect or before injection nothing is tracked, so _isMoving keeps its value.
    if (!_moveParticle || !_inputService) return;
    glm::vec2 axis = _inputService->Axis();
    // Any direction counts: left and backwards play it as right and forwards do.
    bool offZero = std::abs(axis.x) > AXIS_EPSILON || std::abs(axis.y) > AXIS_EPSILON;
    // _isMoving makes this act on the change alone; otherwise Play would be called again on every
    // update while the axis is held.
    if (offZero && !_isMoving) {
        _isMoving = true;
        _moveParticle->Play();
    } else if (!offZero && _isMoving) {
        _isMoving = false;
        _moveParticle->Stop();
    }
}

bool CharacterEffectsControl::IsWall(const Engine::Collision& collision) {
    return collision.Other && collision.Other->Owner().Tag == WALL_TAG;
}

bool CharacterEffectsControl::IsAxisZero() const {
    // Compares exactly with zero, unlike the band in Update: an axis of 0.0005 counts as pushing
    // here but not as moving there. Without an input service it reads as zero, so friction cannot
    // start.
    return !_inputService || _inputService->Axis() == glm::vec2(0.0f);
}

void CharacterEffectsControl::OnCollisionEnter(const Engine::Collision& collision) {
    if (IsWall(collision) && !IsAxisZero()) PlayFriction(collision);
}

void CharacterEffectsControl::OnCollisionStay(const Engine::Collision& collision) {
    if (!IsWall(collision)) return;
    // Releasing the axis while still touching the wall ends the friction without waiting for the
    // exit.
    if (IsAxisZero()) StopFriction();
    else PlayFriction(collision);
}

// Ends friction whatever was left, wall or not; a later stay against a wall with the axis held
// starts it again.
void CharacterEffectsControl::OnCollisionExit(const Engine::Collision&) { StopFriction(); }

void CharacterEffectsControl::PlayFriction(const Engine::Collision& collision) {
    if (_frictionParticle) {
        Engine::Transform& own = GetTransform();
        Engine::Transform& effect = _frictionParticle->GetTransform();
        for (const glm::vec3& point : collision.Points) {
            // Takes the height from the character: a contact at (3, 0.2, 5) with the character at
            // height 1 puts the effect at (3, 1, 5). With several points the last one decides.
            effect.SetPosition(glm::vec3(point.x, own.Position().y, point.z));
            effect.SetRotation(own.Rotation());
        }
    }
    // The effect is moved before this check, so it keeps following the contact while friction is
    // already on.
    if (_isFrictionActive) return;
    _isFrictionActive = true;
    if (_frictionParticle) _frictionParticle->Play();
    // The sound is unmuted here and muted in StopFriction, rather than started anew for each
    // contact.
    if (_audioManager) {
        _audioManager->MuteSwitcher(Audio::AudioGroupType::EffectSounds, Audio::EffectSoundConstants::FRICTION, false);
    }
}

void CharacterEffectsControl::StopFriction() {
    if (!_isFrictionActive) return;
    _isFrictionActive = false;
    if (_audioManager) {
        _audioManager->MuteSwitcher(Audio::AudioGroupType::EffectSounds, Audio::EffectSoundConstants::FRICTION, true);
    }
    if (_frictionParticle) _frictionParticle->Stop();
}

} // namespace GamePlay::Entities::Character

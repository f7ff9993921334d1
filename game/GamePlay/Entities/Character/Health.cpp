/*
 * Runs the loss and return of lives as timed sequences and reports each step through events.
 * Damage starts HitRoutine, which waits out the death animation before it takes the life and then
 * either asks for a respawn or stops the game. HealByAds leads back from there: it restarts the
 * game and leaves a timed immortality, which ImmortalityRemovalRoutine ends. The two routine
 * handles are cleared when their routines end, so Dispose stops only what is still pending.
 */
#include "GamePlay/Entities/Character/Health.h"

#include "Audio/EffectSoundConstants.h"
#include "Audio/IAudioManager.h"
#include "GamePlay/Entities/Character/Spell/Config/CharacterSpellConfig.h"
#include "Services/ClipDataProvider.h"
#include "Services/Coroutines/ICoroutineServices.h"
#include "Services/Sequence/IGameplaySequence.h"

#include "engine/Animation/Animator.h"

#include <cmath>

namespace GamePlay::Entities::Character {

Health::Health(Services::Sequence::IGameplaySequence& gameplaySequence, Audio::IAudioManager& audioManager,
               Engine::Animator& animator, Services::Coroutines::ICoroutineServices& coroutineServices)
    : _gameplaySequence(gameplaySequence), _audioManager(audioManager), _animator(animator),
      _coroutineServices(coroutineServices), _death(Engine::Animator::StringToHash(DEATH)) {}

Health::~Health() { Dispose(); }

void Health::Initialize(const Spell::Config::CharacterSpellConfig& characterData, int level) {
    // Maximum and current count start equal; a fractional value loses its fraction, so 3.9 gives 3
    // lives.
    _maxHealth = _healthCount =
        static_cast<int>(characterData.GetValueByType(Spell::Data::SpellDataType::Count, level));
    OnHealthChanged.Invoke(_healthCount);
}

void Health::Damage(int) {
    if (!CanTakeHit()) return;
    // Read first: a character without its death clip takes no hit rather than staying immortal.
    float deathTime = std::floor(Services::ClipDataProvider::ClipDuration(_animator, DEATH));
    OnCharacterImmortality.Invoke(true);
    // Set for the whole wait, during which the life is not yet taken and the count alone would
    // still let another hit in.
    _isHitRunning = true;
    // Anchored to the character, so that the routine never steps after the character is gone.
    _hitRoutine = _coroutineServices.StartRoutine(HitRoutine(deathTime), _animator);
}

Engine::Routine Health::HitRoutine(float deathTime) {
    _audioManager.Play(Audio::AudioGroupType::EffectSounds, Audio::EffectSoundConstants::DIE);
    _animator.SetTrigger(_death);
    // Damage rounds the clip length down to whole seconds, so a 2.7 second clip waits 2 seconds.
    co_await Engine::WaitForSeconds{deathTime};
    // Cleared before the events below, so a listener that asks CanTakeHit gets an answer based on
    // the lives left.
    _isHitRunning = false;
    _hitRoutine = {};
    _healthCount -= 1;
    OnHealthChanged.Invoke(_healthCount);
    // From 2 lives a hit leaves 1 and goes on to the reset; from 1 it leaves 0 and ends the game.
    if (_healthCount <= 0) {
        _healthCount = 0;
        OnHealthChanged.Invoke(0);
        // Immortality stays on through death, until a revive.
        _gameplaySequence.StopGame();
        OnDie.Invoke();
        co_return;
    }
    // Hits are let through to the physics again before the reset is requested.
    OnCharacterImmortality.Invoke(false);
    OnCharacterMustReset.Invoke();
}

void Health::HealByAds() {
    // A revive at full lives adds none but still restarts the game and grants the immortality.
    if (_healthCount < _maxHealth) {
        _healthCount += 1;
        OnHealthChanged.Invoke(_healthCount);
    }
    OnCharacterImmortality.Invoke(true);
    _gameplaySequence.StartGame();
    OnCharacterResetByAds.Invoke();
    // Restarts the timer: with a second revive 1 second after the first, the old routine would end
    // the new immortality after 1.5 seconds instead of 2.5.
    if (_immortalityRemovalRoutine) _coroutineServices.StopRoutine(_immortalityRemovalRoutine);
    _immortalityRemovalRoutine = _coroutineServices.StartRoutine(ImmortalityRemovalRoutine(), _animator);
}

Engine::Routine Health::ImmortalityRemovalRoutine() {
    co_await Engine::WaitForSeconds{REVIVE_IMMORTALITY_TIME};
    _immortalityRemovalRoutine = {};
    OnCharacterImmortality.Invoke(false);
}

void Health::SetTutorialHealth(int value) {
    _maxHealth = _healthCount = value;
    OnHealthChanged.Invoke(value);
}

void Health::Heal(int value) {
    if (_healthCount >= _maxHealth) return;
    _healthCount += value;
    OnHealthChanged.Invoke(_healthCount);
}

void Health::Dispose() {
    // Touches the runner only for a routine it started, so that disposing twice is harmless.
    if (_immortalityRemovalRoutine) _coroutineServices.StopRoutine(_immortalityRemovalRoutine);
    _immortalityRemovalRoutine = {};
    if (_hitRoutine) _coroutineServices.StopRoutine(_hitRoutine);
    _hitRoutine = {};
    // A stopped hit routine never reaches its own reset of this flag, and CanTakeHit would stay
    // false.
    _isHitRunning = false;
}

} // namespace GamePlay::Entities::Character

#pragma once
#include "GamePlay/Entities/IDamageable.h"
#include "GamePlay/Entities/IHealeable.h"

#include "engine/Container/Disposable.h"
#include "engine/Core/Event.h"
#include "engine/Routines/Routine.h"

namespace Audio {
class IAudioManager;
}
namespace Engine {
class Animator;
}
namespace GamePlay::Entities::Character::Spell::Config {
class CharacterSpellConfig;
}
namespace Services::Coroutines {
class ICoroutineServices;
}
namespace Services::Sequence {
class IGameplaySequence;
}

namespace GamePlay::Entities::Character {

// The character's lives: a hit plays the death animation and then takes one life; with lives
// left the character respawns, after the last one the game stops until a revive.
class Health : public IDamageable, public IHealeable, public Engine::IDisposable {
public:
    static constexpr const char* DEATH = "Death";
    static constexpr float REVIVE_IMMORTALITY_TIME = 2.5f;

    Health(Services::Sequence::IGameplaySequence& gameplaySequence, Audio::IAudioManager& audioManager,
           Engine::Animator& animator, Services::Coroutines::ICoroutineServices& coroutineServices);
    ~Health() override;

    // Immortality on (true) or off (false); the character changes its physics layer.
    Engine::Event<bool> OnCharacterImmortality;
    Engine::Event<int> OnHealthChanged;
    // The last life is lost; raised after the game was stopped.
    Engine::Event<> OnDie;
    // A life is lost and lives remain.
    Engine::Event<> OnCharacterMustReset;
    Engine::Event<> OnCharacterResetByAds;

    int MaxHealth() const { return _maxHealth; }
    int HealthCount() const { return _healthCount; }
    // False while a hit is being played out and while the character is dead: such a hit is
    // ignored, so one hit costs exactly one life.
    bool CanTakeHit() const { return !_isHitRunning && _healthCount > 0; }

    void Initialize(const Spell::Config::CharacterSpellConfig& characterData, int level);
    // Every hit costs one life, whatever its value.
    void Damage(int value) override;
    void HealByAds();
    void ChangeIsImmortality(bool value) { OnCharacterImmortality.Invoke(value); }
    void SetTutorialHealth(int value);
    void Heal(int value) override;
    void Dispose() override;

private:
    Engine::Routine HitRoutine(float deathTime);
    Engine::Routine ImmortalityRemovalRoutine();

    Services::Sequence::IGameplaySequence& _gameplaySequence;
    Audio::IAudioManager& _audioManager;
    Engine::Animator& _animator;
    Services::Coroutines::ICoroutineServices& _coroutineServices;
    Engine::RoutineHandle _hitRoutine;
    Engine::RoutineHandle _immortalityRemovalRoutine;
    bool _isHitRunning = false;
    const int _death;
    int _maxHealth = 0;
    int _healthCount = 0;
};

} // namespace GamePlay::Entities::Character

#pragma once
#include "engine/Container/Disposable.h"
#include "engine/Core/Event.h"
#include "engine/Routines/Routine.h"

namespace GamePlay::Entities::Character::Spell::Config {
class CharacterSpellConfig;
}
namespace Services::Coroutines {
class ICoroutineServices;
}

namespace GamePlay::Entities::Character {

// The mana pool that spells spend; it fills up again by ticks while it is below the maximum.
class Mana : public Engine::IDisposable {
public:
    explicit Mana(Services::Coroutines::ICoroutineServices& coroutineServices);
    ~Mana() override;

    Engine::Event<float> OnManaChanged;
    // How much mana a spell lacked, rounded up.
    Engine::Event<int> OnMissingMana;

    float MaxMana() const { return _maxMana; }
    float ManaValue() const { return _manaValue; }
    bool IsRegenerating() const { return _isRegenerating; }

    void Initialize(const Spell::Config::CharacterSpellConfig& maxManaData,
                    const Spell::Config::CharacterSpellConfig& regenManaData, int maxManaLevel, int manaRegenLevel);
    // Pays when there is enough; otherwise reports the shortfall and pays nothing.
    bool TryManaReduction(float minusMana);
    // Drains without a check, down to 0 at most.
    void ManaReduction(float minusMana);
    bool IsEnoughMana(float manaCost) const { return _manaValue - manaCost >= 0; }
    void SetTutorialMana(int manaValue, float manaRegen);
    void Dispose() override;

private:
    void StartRegeneration();
    Engine::Routine RegenerationRoutine();

    float _regenValue = 0;
    float _regenTime = 0;
    Engine::RoutineHandle _regenerationRoutine;
    bool _isRegenerating = false;
    Services::Coroutines::ICoroutineServices& _coroutineServices;
    float _maxMana = 0;
    float _manaValue = 0;
};

} // namespace GamePlay::Entities::Character

/*
 * Keeps the mana value and refills it over time. Both ways of spending, the checked
 * TryManaReduction and the unchecked ManaReduction, announce the new value and then call
 * StartRegeneration, which runs at most one RegenerationRoutine. That routine adds a tick after
 * each wait until the maximum is reached, then clears its flag so the next payment can start
 * another.
 */
#include "GamePlay/Entities/Character/Mana.h"

#include "GamePlay/Entities/Character/Spell/Config/CharacterSpellConfig.h"
#include "Services/Coroutines/ICoroutineServices.h"

#include <cmath>

namespace GamePlay::Entities::Character {

using Spell::Data::SpellDataType;

Mana::Mana(Services::Coroutines::ICoroutineServices& coroutineServices) : _coroutineServices(coroutineServices) {}

Mana::~Mana() { Dispose(); }

void Mana::Initialize(const Spell::Config::CharacterSpellConfig& maxManaData,
                      const Spell::Config::CharacterSpellConfig& regenManaData, int maxManaLevel, int manaRegenLevel) {
    _maxMana = maxManaData.GetValueByType(SpellDataType::MaxMana, maxManaLevel);
    _regenValue = regenManaData.GetValueByType(SpellDataType::ManaRegenValue, manaRegenLevel);
    _regenTime = regenManaData.GetValueByType(SpellDataType::ManaRegenTime, manaRegenLevel);
    // The pool starts full, so no regeneration is started here.
    _manaValue = _maxMana;
    OnManaChanged.Invoke(_manaValue);
}

bool Mana::TryManaReduction(float minusMana) {
    // A negative cost is refused as well, since subtracting it would add mana.
    if (!(minusMana >= 0) || minusMana > _manaValue) {
        // A cost of 7.5 with 5 left lacks 2.5 and reports 3.
        OnMissingMana.Invoke(static_cast<int>(std::ceil(minusMana - _manaValue)));
        return false;
    }
    _manaValue -= minusMana;
    OnManaChanged.Invoke(_manaValue);
    StartRegeneration();
    return true;
}

void Mana::ManaReduction(float minusMana) {
    float left = _manaValue - minusMana;
    // Draining 5 from 3 gives -2, which is stored as 0.
    _manaValue = left > 0 ? left : 0;
    OnManaChanged.Invoke(_manaValue);
    StartRegeneration();
}

void Mana::SetTutorialMana(int manaValue, float manaRegen) {
    _maxMana = _manaValue = static_cast<float>(manaValue);
    _regenValue = manaRegen;
    OnManaChanged.Invoke(static_cast<float>(manaValue));
}

void Mana::StartRegeneration() {
    // One at a time; payments made meanwhile do not reset its timer.
    if (_isRegenerating) return;
    _isRegenerating = true;
    _regenerationRoutine = _coroutineServices.StartRoutine(RegenerationRoutine());
}

Engine::Routine Mana::RegenerationRoutine() {
    // Checked again after every tick, so mana spent during a wait simply keeps the same routine
    // going longer.
    while (_maxMana > _manaValue) {
        co_await Engine::WaitForSeconds{_regenTime};
        _manaValue += _regenValue;
        OnManaChanged.Invoke(_manaValue);
        // At 9 of 10 with a tick of 2, listeners hear 11 and then the capped 10.
        if (_manaValue > _maxMana) {
            _manaValue = _maxMana;
            OnManaChanged.Invoke(_maxMana);
        }
    }
    _isRegenerating = false;
    _regenerationRoutine = {};
}

void Mana::Dispose() {
    // Touches the runner only for a routine it started, so that disposing twice is harmless.
    if (_regenerationRoutine) _coroutineServices.StopRoutine(_regenerationRoutine);
    _regenerationRoutine = {};
    // Lets a later payment start regeneration again after the routine was stopped halfway.
    _isRegenerating = false;
}

} // namespace GamePlay::Entities::Character

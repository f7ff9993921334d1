/*
 * Runs the reload cycle that the battle spells share. Initialize keeps plain pointers, so the
 * objects behind them must outlive the spell; Start then primes the countdown from the cooldown
 * the derived spell has already read. ActivateSpell marks the spell unready and starts one
 * routine, which reports progress frame by frame and then holds the button back until the mana
 * covers the next cast. The ready and reloading flags flip when the countdown ends, before that
 * wait for mana.
 */
#include "GamePlay/Entities/Character/Spell/BaseSpell.h"

#include "GamePlay/Entities/Character/CharacterModel.h"
#include "GamePlay/Entities/Character/Spell/Config/CharacterSpellConfig.h"

#include "engine/Core/Log.h"
#include "engine/Core/Time.h"

#include <algorithm>

namespace GamePlay::Entities::Character::Spell {

void BaseSpell::Initialize(const Config::CharacterSpellConfig& characterSpellConfig, CharacterModel& characterModel,
                           int id, int level, Audio::IAudioManager& audioManager) {
    _characterSpellConfig = &characterSpellConfig;
    _characterModel = &characterModel;
    _id = id;
    _level = level;
    _audioManager = &audioManager;
}

void BaseSpell::Start() {
    if (!_characterModel) Engine::Log::Error("A spell woke up without being given to a character");
    _progressTime = _cooldown;
}

void BaseSpell::OnDestroy() {
    StopRoutine(_reloadRoutine);
    _reloadRoutine = {};
    _isReloading = false;
}

float BaseSpell::Statistic(Data::SpellDataType type) const {
    return _characterSpellConfig ? _characterSpellConfig->GetValueByType(type, _level) : 0.0f;
}

float BaseSpell::ReloadProgress(float progressTime, float cooldown) {
    // A spell without a reload has nothing left to show (and must not divide by it).
    if (!(cooldown > 0)) return 0;
    // With 1.5 of 6 seconds left this gives 0.25; an overshoot on the last frame, say -0.02
    // seconds, clamps to 0.
    return std::clamp(progressTime / cooldown, 0.0f, 1.0f);
}

void BaseSpell::ActivateSpell() {
    // Cleared first, because the routine's countdown loop runs only while the spell is not ready.
    _isReady = false;
    StartReload();
}

void BaseSpell::StartReload() {
    if (_isReloading) return;
    // One still waiting for the mana of the last cast would bring the button back mid-reload.
    StopRoutine(_reloadRoutine);
    _isReloading = true;
    _reloadRoutine = StartRoutine(ReloadRoutine());
}

Engine::Routine BaseSpell::ReloadRoutine() {
    OnInteractability.Invoke(_id, false);
    while (!_isReady) {
        _progressTime -= Engine::Time::DeltaTime();
        OnReloadProgress.Invoke(_id, ReloadProgress(_progressTime, _cooldown));
        // Tested after the event, so listeners also receive the final 0. Refilling the time here
        // prepares the countdown of the next cast.
        if (_progressTime <= 0) {
            _isReady = true;
            _progressTime = _cooldown;
            _isReloading = false;
            break;
        }
        co_await Engine::EndOfFrame{};
    }
    while (!_characterModel || !_characterModel->Mana().IsEnoughMana(_manaCost)) co_await Engine::NextFrame{};
    OnInteractability.Invoke(_id, true);
    co_await Engine::EndOfFrame{};
    _reloadRoutine = {};
}

} // namespace GamePlay::Entities::Character::Spell

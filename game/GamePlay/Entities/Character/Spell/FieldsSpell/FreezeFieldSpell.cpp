/*
 * Casts the freeze field and tracks which enemies it holds. Start reads the statistics, hides the
 * field and subscribes to its enter and exit events. Releasing the button calls ActivateSpell,
 * which pays through TryCast and starts FieldRoutine; as the field's width changes, its events
 * call Freeze and Unfreeze. Each enemy has a PendingThaw record whose timer runs only between
 * leaving the field and thawing.
 */
#include "GamePlay/Entities/Character/Spell/FieldsSpell/FreezeFieldSpell.h"

#include "Audio/EffectSoundConstants.h"
#include "Audio/IAudioManager.h"
#include "GamePlay/Entities/Character/Spell/FieldsSpell/FreezeFieldControl.h"
#include "GamePlay/Entities/Enemies/Enemy.h"
#include "Services/ValueConstants.h"

#include "engine/Core/Time.h"
#include "engine/Scene/GameObject.h"
#include "engine/Scene/Transform.h"

#include <algorithm>

namespace GamePlay::Entities::Character::Spell::FieldsSpell {

using Data::SpellDataType;

void FreezeFieldSpell::SetTemplate(FreezeFieldControl* freezeField, Engine::GameObject* indicator,
                                   Services::FloatCurve growCurve, Services::FloatCurve shrinkCurve) {
    _freezeField = freezeField;
    _indicator = indicator;
    _growCurve = std::move(growCurve);
    _shrinkCurve = std::move(shrinkCurve);
}

void FreezeFieldSpell::Start() {
    _manaCost = Statistic(SpellDataType::ManaCost);
    _cooldown = Statistic(SpellDataType::Cooldown);
    _freezeTime = Statistic(SpellDataType::FreezeTime);
    _growTime = Statistic(SpellDataType::GrowTime);
    _shrinkTime = Statistic(SpellDataType::ShrinkTime);
    _delayTimeInMaxSize = Statistic(SpellDataType::DelayTimeInMaxSize);
    _fieldRadius = Statistic(SpellDataType::FieldRadius);
    if (Engine::GameObject* indicator = _indicator.Get()) {
        indicator->SetActive(false);
        indicator->GetTransform().SetLocalScale(glm::vec3(_fieldRadius * Services::ValueConstants::INDICATOR_TO_FIELD_SIZE));
    }
    if (FreezeFieldControl* field = _freezeField.Get()) {
        field->Owner().SetActive(false);
        _freezeHandle = field->OnFreeze.Subscribe([this](Enemies::Enemy& enemy) { Freeze(enemy); });
        _unfreezeHandle = field->OnUnfreeze.Subscribe([this](Enemies::Enemy& enemy) { Unfreeze(enemy); });
        SetFieldWidth(START_SCALE);
    }
    OneClickSpell::Start();
}

void FreezeFieldSpell::OnDestroy() {
    // The handlers capture this spell, so they have to come off before it is gone; the field
    // itself may already have been destroyed.
    if (FreezeFieldControl* field = _freezeField.Get()) {
        field->OnFreeze.Unsubscribe(_freezeHandle);
        field->OnUnfreeze.Unsubscribe(_unfreezeHandle);
    }
    _freezeHandle = {};
    _unfreezeHandle = {};
    OneClickSpell::OnDestroy();
}

void FreezeFieldSpell::SpellPointerDown() {
    if (Engine::GameObject* indicator = _indicator.Get()) indicator->SetActive(true);
}

void FreezeFieldSpell::SpellPointerUp() {
    if (Engine::GameObject* indicator = _indicator.Get()) indicator->SetActive(false);
    ActivateSpell();
}

void FreezeFieldSpell::ActivateSpell() {
    if (!TryCast()) return;
    _audioManager->Play(Audio::AudioGroupType::EffectSounds, Audio::EffectSoundConstants::FREEZE_FIELD);
    // A cast while the field is up pays and reloads but lets the field run its course.
    if (!_fieldRoutine && _freezeField) _fieldRoutine = StartRoutine(FieldRoutine());
}

Engine::Routine FreezeFieldSpell::FieldRoutine() {
    _freezeField->Owner().SetActive(true);
    for (float t = 0; t < _growTime; t += Engine::Time::DeltaTime()) {
        // With a grow time of 1, a radius of 4 and a curve value of 0.5 at time 0.25, the width
        // there is 2. A grow time of zero skips the loop and with it the division.
        SetFieldWidth(_growCurve.Evaluate(t / _growTime) * _fieldRadius);
        co_await Engine::EndOfFrame{};
    }
    co_await Engine::WaitForSeconds{_delayTimeInMaxSize};
    // Time runs backwards here, so the shrink curve is read from 1 down towards 0: with a shrink
    // time of 2, t = 1.5 reads it at 0.75.
    for (float t = _shrinkTime; t > 0; t -= Engine::Time::DeltaTime()) {
        SetFieldWidth(_shrinkCurve.Evaluate(t / _shrinkTime) * _fieldRadius);
        co_await Engine::EndOfFrame{};
    }
    SetFieldWidth(START_SCALE);
    // An empty handle is what lets the next cast start the field again.
    _fieldRoutine = {};
    // Hiding thaws the enemies still inside as if they had walked out.
    if (FreezeFieldControl* field = _freezeField.Get()) field->Owner().SetActive(false);
}

void FreezeFieldSpell::SetFieldWidth(float width) {
    Engine::Transform& transform = _freezeField->GetTransform();
    transform.SetLocalScale({width, transform.GetLocalScale().y, width});
}

void FreezeFieldSpell::Freeze(Enemies::Enemy& enemy) {
    PendingThaw& thaw = ThawOf(enemy);
    // An enemy that comes back before its thaw is due must lose the old timer, or it would thaw
    // while standing in the field. With a freeze time of 3, leaving at 0 and returning at 1
    // cancels the thaw due at 3.
    StopRoutine(thaw.Routine);
    thaw.Routine = {};
    enemy.ChaneFreezeState(true);
}

void FreezeFieldSpell::Unfreeze(Enemies::Enemy& enemy) {
    PendingThaw& thaw = ThawOf(enemy);
    StopRoutine(thaw.Routine);
    // The enemy stays frozen for now; only the countdown starts. It takes an ObjectRef because the
    // enemy may be destroyed during the wait.
    thaw.Routine = StartRoutine(ThawRoutine(Engine::ObjectRef<Enemies::Enemy>(&enemy)));
}

Engine::Routine FreezeFieldSpell::ThawRoutine(Engine::ObjectRef<Enemies::Enemy> enemy) {
    co_await Engine::WaitForSeconds{_freezeTime};
    if (Enemies::Enemy* thawed = enemy.Get()) {
        // The record is looked up again after the wait, since a new enemy may have made the list
        // grow and move its records.
        ThawOf(*thawed).Routine = {};
        thawed->ChaneFreezeState(false);
    }
}

FreezeFieldSpell::PendingThaw& FreezeFieldSpell::ThawOf(Enemies::Enemy& enemy) {
    auto found = std::find_if(_pendingThaws.begin(), _pendingThaws.end(),
                              [&](const PendingThaw& thaw) { return thaw.Enemy.Get() == &enemy; });
    if (found != _pendingThaws.end()) return *found;
    // The returned reference holds only until the next record is added, so use it at once and do
    // not store it.
    return _pendingThaws.emplace_back(PendingThaw{Engine::ObjectRef<Enemies::Enemy>(&enemy), {}});
}

} // namespace GamePlay::Entities::Character::Spell::FieldsSpell

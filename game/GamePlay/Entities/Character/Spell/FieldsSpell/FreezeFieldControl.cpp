/*
 * Turns collider contacts into one enter and one exit event per enemy by counting the colliders
 * inside. The list is updated before an event is raised, so handlers see the current
 * EnemiesInside.
 */
#include "GamePlay/Entities/Character/Spell/FieldsSpell/FreezeFieldControl.h"

#include "GamePlay/Entities/Enemies/Enemy.h"

#include "engine/Physics/Collider.h"
#include "engine/Scene/GameObject.h"

#include <algorithm>

namespace GamePlay::Entities::Character::Spell::FieldsSpell {

namespace {
Enemies::Enemy* EnemyOf(Engine::Collider& collider) { return collider.Owner().GetComponent<Enemies::Enemy>(); }
} // namespace

void FreezeFieldControl::OnTriggerEnter(Engine::Collider& other) {
    Enemies::Enemy* enemy = EnemyOf(other);
    if (!enemy) return;
    if (Inside* inside = Find(*enemy)) {
        ++inside->Colliders;
        return;
    }
    _inside.push_back({Engine::ObjectRef<Enemies::Enemy>(enemy), 1});
    OnFreeze.Invoke(*enemy);
}

void FreezeFieldControl::OnTriggerExit(Engine::Collider& other) {
    Enemies::Enemy* enemy = EnemyOf(other);
    if (!enemy) return;
    Inside* inside = Find(*enemy);
    // An enemy with two colliders goes from 2 to 1 on the first exit and stays inside; the second
    // exit brings 0 and reports it. An exit without a record, as after OnDisable emptied the list,
    // is ignored.
    if (!inside || --inside->Colliders > 0) return;
    // The pointer's distance from the start of the storage is the index to erase.
    _inside.erase(_inside.begin() + (inside - _inside.data()));
    OnUnfreeze.Invoke(*enemy);
}

void FreezeFieldControl::OnDisable() {
    // Taken out first: a handler may switch objects and so cause more contacts.
    std::vector<Inside> leaving;
    leaving.swap(_inside);
    for (Inside& inside : leaving) {
        // The reference may no longer lead to an enemy, and then there is nobody to report.
        if (Enemies::Enemy* enemy = inside.Enemy.Get()) OnUnfreeze.Invoke(*enemy);
    }
}

FreezeFieldControl::Inside* FreezeFieldControl::Find(const Enemies::Enemy& enemy) {
    auto found = std::find_if(_inside.begin(), _inside.end(), [&](const Inside& inside) { return inside.Enemy.Get() == &enemy; });
    return found == _inside.end() ? nullptr : &*found;
}

} // namespace GamePlay::Entities::Character::Spell::FieldsSpell

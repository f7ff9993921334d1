/*
 * Holds the first run's enemies at their start points and sets them moving or standing on request.
 * SetTemplate has to come before Initialize, which prepares the traps and records each enemy with
 * the hand-out it belongs to. Later operations go through StillOwn, so an enemy that went back to
 * its pool is passed over without being removed from the list.
 */
#include "GamePlay/GameModes/Tutorial/TutorialControl.h"

#include "GamePlay/Entities/Enemies/Enemy.h"
#include "GamePlay/Entities/Traps/BaseTrap.h"
#include "GamePlay/GameModes/Tutorial/TriggerNotificator.h"
#include "Services/ObjectPool/PoolDestroyable.h"

#include "engine/Core/Log.h"
#include "engine/Scene/GameObject.h"
#include "engine/Scene/Transform.h"

#include <string>

namespace GamePlay::GameModes::Tutorial {

using Entities::Enemies::Enemy;

namespace {
const Services::ObjectPool::PoolDestroyable* PoolOf(const Enemy& enemy) {
    return enemy.Owner().GetComponent<Services::ObjectPool::PoolDestroyable>();
}
} // namespace

void TutorialControl::SetTemplate(std::vector<TriggerNotificator*> zones,
                                  std::vector<Entities::Traps::BaseTrap*> traps,
                                  std::vector<Engine::Transform*> startEnemiesPoints) {
    _triggerNotificator = std::move(zones);
    _baseTraps = std::move(traps);
    _startEnemiesPoints = std::move(startEnemiesPoints);
}

void TutorialControl::Initialize(Services::Coroutines::ICoroutineServices& coroutineServices,
                                 const std::vector<Enemy*>& enemies) {
    for (Entities::Traps::BaseTrap* trap : _baseTraps) {
        if (trap) trap->Init(coroutineServices);
    }
    _enemies.clear();
    // Null enemies are dropped before start points are matched: from {A, null, B}, B gets point 1,
    // not point 2.
    for (Enemy* enemy : enemies) {
        if (!enemy) continue;
        const auto* pool = PoolOf(*enemy);
        _enemies.push_back({enemy, pool ? pool->HandOutCount() : 0u});
    }
    // Surplus enemies stay in the list: with 5 enemies and 3 points, the last two are not moved
    // but are still stopped and released with the others.
    if (_enemies.size() > _startEnemiesPoints.size()) {
        Engine::Log::Error("The first run got " + std::to_string(_enemies.size()) + " enemies for " +
                           std::to_string(_startEnemiesPoints.size()) + " start points: the rest stay where they are");
    }
    ResetEnemies();
    DeactivateEnemies();
}

void TutorialControl::Reinitialize() {
    for (TriggerNotificator* zone : _triggerNotificator) {
        if (zone) zone->ResetTrigger();
    }
    ResetEnemies();
    DeactivateEnemies();
}

// The hand-out count tells a reused instance from the one recorded: an enemy noted at count 3 that
// returns and comes out again at 4 is no longer a match. An enemy without a pool component only
// has to exist still.
Enemy* TutorialControl::StillOwn(const OwnEnemy& own) {
    Enemy* enemy = own.Enemy.Get();
    if (!enemy) return nullptr;
    const auto* pool = PoolOf(*enemy);
    if (pool && (!pool->IsHandedOut() || pool->HandOutCount() != own.HandOut)) return nullptr;
    return enemy;
}

std::vector<Enemy*> TutorialControl::Enemies() const {
    std::vector<Enemy*> enemies;
    for (const OwnEnemy& own : _enemies) {
        if (Enemy* enemy = StillOwn(own)) enemies.push_back(enemy);
    }
    return enemies;
}

void TutorialControl::ResetEnemies() {
    // Pairs by recorded index, so an enemy that has gone leaves its point empty and the others
    // keep theirs.
    for (std::size_t i = 0; i < _enemies.size() && i < _startEnemiesPoints.size(); ++i) {
        Enemy* enemy = StillOwn(_enemies[i]);
        const Engine::Transform* point = _startEnemiesPoints[i];
        if (!enemy || !point) continue;
        Engine::Transform& body = enemy->Owner().GetTransform();
        body.SetPosition(point->Position());
        body.SetRotation(point->Rotation());
    }
}

void TutorialControl::ActivateEnemies() { ChangeSpeed(ENEMY_ACTIVE_SPEED); }

void TutorialControl::DeactivateEnemies() { ChangeSpeed(ENEMY_INACTIVE_SPEED); }

void TutorialControl::ChangeSpeed(float speed) {
    for (const OwnEnemy& own : _enemies) {
        if (Enemy* enemy = StillOwn(own)) enemy->ChangeSpeed(speed);
    }
}

} // namespace GamePlay::GameModes::Tutorial

/*
 * Adds up the physics steps without movement and reports only the changes between idle and moving,
 * so listeners hear one event per change, not one per step.
 */
#include "GamePlay/Entities/Character/AfkMonitor.h"

#include "engine/Core/Time.h"

namespace GamePlay::Entities::Character {

void AfkMonitor::UpdateAfkStatus(bool isMoving) {
    if (isMoving) {
        _timeSinceLastMove = 0;
        if (_isAfk) {
            _isAfk = false;
            OnAfkStateChanged.Invoke(false);
        }
        return;
    }
    _timeSinceLastMove += Engine::Time::FixedDeltaTime();
    if (_timeSinceLastMove >= _afkTimeThreshold && !_isAfk) {
        _isAfk = true;
        OnAfkStateChanged.Invoke(true);
    }
}

} // namespace GamePlay::Entities::Character

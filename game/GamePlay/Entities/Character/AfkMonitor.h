#pragma once
#include "engine/Core/Event.h"

namespace GamePlay::Entities::Character {

// Tells when the character has stood still long enough to count as idle (the camera then
// orbits it), and when it moves again.
class AfkMonitor {
public:
    explicit AfkMonitor(float afkTimeThreshold) : _afkTimeThreshold(afkTimeThreshold) {}

    // Raised with true on becoming idle, with false on the first move after it.
    Engine::Event<bool> OnAfkStateChanged;

    // Fed once per physics step while the character may move; counts the step's time.
    void UpdateAfkStatus(bool isMoving);

    bool IsAfk() const { return _isAfk; }
    float TimeSinceLastMove() const { return _timeSinceLastMove; }

private:
    float _timeSinceLastMove = 0;
    bool _isAfk = false;
    const float _afkTimeThreshold;
};

} // namespace GamePlay::Entities::Character

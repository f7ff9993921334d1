/*
 * Sets the time scale to 1 or 0 and takes the star stopwatch along, looking it up on each call so
 * that its present state decides.
 */
#include "Services/Sequence/GameplaySequence.h"

#include "Services/Timer/ITimerService.h"

#include "engine/Core/Time.h"

namespace Services::Sequence {

GameplaySequence::GameplaySequence(Timer::ITimerService& timerService) : _timerService(timerService) {}

void GameplaySequence::StartGame() {
    Engine::Time::SetTimeScale(1);
    const Timer::ITimerService::TimerData* stopwatch = StarsStopwatch();
    // A pause start time marks a stopwatch as paused; one that is idle without it is left alone.
    if (stopwatch && !stopwatch->IsRunning && stopwatch->PauseStartTime) _timerService.ResumeStopwatch(BATTLE_STARS_TIMER);
}

void GameplaySequence::StopGame() {
    Engine::Time::SetTimeScale(0);
    const Timer::ITimerService::TimerData* stopwatch = StarsStopwatch();
    if (stopwatch && stopwatch->IsRunning) _timerService.PauseStopwatch(BATTLE_STARS_TIMER);
}

const Timer::ITimerService::TimerData* GameplaySequence::StarsStopwatch() const {
    const auto& timers = _timerService.Timers();
    auto found = timers.find(BATTLE_STARS_TIMER);
    // Null when no such timer exists; otherwise it points into the map, so callers use it at once
    // and don't keep it.
    return found == timers.end() ? nullptr : &found->second;
}

} // namespace Services::Sequence

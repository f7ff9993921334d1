#include "Services/Sequence/GameplaySequence.h"

#include "Services/Timer/ITimerService.h"

#include "engine/Core/Time.h"

namespace Services::Sequence {

GameplaySequence::GameplaySequence(Timer::ITimerService& timerService) : _timerService(timerService) {}

void GameplaySequence::StartGame() {
    Engine::Time::SetTimeScale(1);
    _timerService.ResumeStopwatch(BATTLE_STARS_TIMER);
}

void GameplaySequence::StopGame() {
    Engine::Time::SetTimeScale(0);
    _timerService.PauseStopwatch(BATTLE_STARS_TIMER);
}

} // namespace Services::Sequence

#pragma once
#include "Services/Sequence/IGameplaySequence.h"
#include "Services/Timer/ITimerService.h"

namespace Services::Sequence {

// Stops and resumes gameplay: the time scale and the battle's star stopwatch move together. Only
// a running stopwatch is paused and only one paused so is resumed, so that stopping a game
// whose stopwatch has not started or is already stopped asks nothing of it.
class GameplaySequence : public IGameplaySequence {
public:
    static constexpr const char* BATTLE_STARS_TIMER = "BattleStarsTimer";

    explicit GameplaySequence(Timer::ITimerService& timerService);

    void StartGame() override;
    void StopGame() override;

private:
    const Timer::ITimerService::TimerData* StarsStopwatch() const;

    Timer::ITimerService& _timerService;
};

} // namespace Services::Sequence

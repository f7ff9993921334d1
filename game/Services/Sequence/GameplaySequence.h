#pragma once
#include "Services/Sequence/IGameplaySequence.h"

namespace Services::Timer {
class ITimerService;
}

namespace Services::Sequence {

// Stops and resumes gameplay: the time scale and the battle's star stopwatch move together.
class GameplaySequence : public IGameplaySequence {
public:
    static constexpr const char* BATTLE_STARS_TIMER = "BattleStarsTimer";

    explicit GameplaySequence(Timer::ITimerService& timerService);

    void StartGame() override;
    void StopGame() override;

private:
    Timer::ITimerService& _timerService;
};

} // namespace Services::Sequence

#pragma once
#include "GamePlay/GameModes/GameModeType.h"

namespace GamePlay::Rewards {
class RewardResult;
}

namespace UI::Popups::Variables {

// The result popup as the end of a battle draws it: `Draw`, then `DrawRewards`, then (endless
// runs only) `DrawScore`.
class IResultView {
public:
    virtual ~IResultView() = default;
    /// Header and buttons of a win (true) or a loss.
    virtual void Draw(bool isLevelComplete) = 0;
    /// What the run paid; null draws nothing paid.
    virtual void DrawRewards(const GamePlay::Rewards::RewardResult* rewardResult,
                             GamePlay::GameModes::GameModeType gameModeType) = 0;
    virtual void DrawScore(int record, int current) = 0;
};

} // namespace UI::Popups::Variables

#pragma once
#include "engine/Core/Event.h"

namespace Services::Ads {

class RewardedAds;

// The advertisements as the battle sees them: the rewarded placement the revive offer shows,
// the completion of a rewarded view, and how many revive offers the current battle has made (at
// most one).
class IAdsManager {
public:
    virtual ~IAdsManager() = default;
    /// The rewarded placement: shown by the revive offer's button.
    virtual RewardedAds& Rewarded() = 0;
    /// Raised when a rewarded advertisement was watched to the end.
    virtual Engine::Event<>& OnRewardedAdCompleted() = 0;
    /// Revive offers made in the current battle.
    virtual int CountBattleAds() const = 0;
    virtual void IncreaseCountBattleAds() = 0;
    virtual void ResetCountBattleAds() = 0;
};

} // namespace Services::Ads

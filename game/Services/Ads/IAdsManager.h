#pragma once
#include "engine/Core/Event.h"

namespace Services::Ads {

// The advertisements as the battle sees them: the completion of a rewarded view, and how many
// revive offers the current battle has made (at most one).
class IAdsManager {
public:
    virtual ~IAdsManager() = default;
    /// Raised when a rewarded advertisement was watched to the end.
    virtual Engine::Event<>& OnRewardedAdCompleted() = 0;
    /// Revive offers made in the current battle.
    virtual int CountBattleAds() const = 0;
    virtual void IncreaseCountBattleAds() = 0;
    virtual void ResetCountBattleAds() = 0;
};

} // namespace Services::Ads

#pragma once
#include "Installers/ILoadingInitialization.h"
#include "Services/Ads/IAdsManager.h"
#include "Services/AnalyticsManager.h"

#include <memory>

namespace Engine {
class IAdsClient;
}

namespace Services::Ads {

class AdsInitializer;
class InterstitialAds;
class RewardedAds;

// The advertisements of the game: starts the client at start-up (without waiting for it), holds
// the rewarded and interstitial placements, and counts the revive offers of the battle. The
// client it is given is its own; it goes first when the manager goes, so that no answer reaches
// a placement that is gone.
class AdsManager : public IAdsManager, public Installers::ILoadingInitialization {
public:
    // `isTestMode` is handed to the client; the analytics object to the placements.
    AdsManager(bool isTestMode, AnalyticsManager analytics, std::unique_ptr<Engine::IAdsClient> client);
    ~AdsManager() override;
    AdsManager(const AdsManager&) = delete;
    AdsManager& operator=(const AdsManager&) = delete;

    int Priority() const override { return 1; }
    // Makes the interstitial placement (which asks for its first load) and starts the client.
    void Init() override;

    // The rewarded placement's completion; there from construction, so the battle may listen
    // before start-up reached this service.
    Engine::Event<>& OnRewardedAdCompleted() override;
    int CountBattleAds() const override { return _countBattleAds; }
    void IncreaseCountBattleAds() override { ++_countBattleAds; }
    void ResetCountBattleAds() override { _countBattleAds = 0; }

    RewardedAds& Rewarded() override { return *_rewardedAds; }
    // Null before `Init`.
    InterstitialAds* Interstitial() { return _interstitialAds.get(); }
    void ShowRewardedAd();

private:
    bool _isTestMode;
    AnalyticsManager _analytics;
    int _countBattleAds = 0;
    std::unique_ptr<RewardedAds> _rewardedAds;
    std::unique_ptr<InterstitialAds> _interstitialAds;
    std::unique_ptr<AdsInitializer> _initializer;
    // Destroyed first (see the destructor).
    std::unique_ptr<Engine::IAdsClient> _client;
};

} // namespace Services::Ads

#pragma once
#include "Services/Ads/AdsPlatform.h"

#include "engine/Ads/IAdsLoadListener.h"
#include "engine/Ads/IAdsShowListener.h"
#include "engine/Core/Event.h"

#include <string>
#include <string_view>

namespace Engine {
class IAdsClient;
}

namespace Services {
class AnalyticsManager;
}

namespace Services::Ads {

// The rewarded placement: the advertisement the revive offer shows. Ready once its first load
// arrived (and from then on); a view watched to the end asks for the next load and raises
// `OnRewardedAdCompleted`. Every answer of the client is only logged otherwise.
class RewardedAds : public Engine::IAdsLoadListener, public Engine::IAdsShowListener {
public:
    static constexpr std::string_view ANDROID_AD_UNIT_ID = "Rewarded_Android";
    static constexpr std::string_view IOS_AD_UNIT_ID = "Rewarded_iOS";

    // Not ready until its first load arrives; the analytics object is kept for hooks to come.
    RewardedAds(Engine::IAdsClient& client, AnalyticsManager& analytics, AdsPlatform platform = RunningAdsPlatform());

    // Asks the client for an advertisement of the placement.
    void LoadAd();
    // Shows the placement once a load arrived; does nothing before.
    void ShowAd();

    const std::string& AdUnitId() const { return _adUnitId; }
    bool IsReadyToShow() const { return _isReadyToShow; }

    // A rewarded view was watched to the end.
    Engine::Event<> OnRewardedAdCompleted;

    void OnAdLoaded(std::string_view placementId) override;
    void OnAdFailedToLoad(std::string_view placementId, Engine::AdsLoadError error, std::string_view message) override;
    void OnShowFailed(std::string_view placementId, Engine::AdsShowError error, std::string_view message) override;
    void OnShowStarted(std::string_view) override {}
    void OnShowClicked(std::string_view) override {}
    void OnShowCompleted(std::string_view placementId, Engine::AdsShowCompletionState state) override;

private:
    Engine::IAdsClient& _client;
    // Kept for the analytics hooks to come; nothing reads it yet.
    [[maybe_unused]] AnalyticsManager& _analytics;
    std::string _adUnitId;
    bool _isReadyToShow = false;
};

} // namespace Services::Ads

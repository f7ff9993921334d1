#pragma once
#include "Services/Ads/AdsPlatform.h"

#include "engine/Ads/IAdsLoadListener.h"
#include "engine/Ads/IAdsShowListener.h"

#include <string>
#include <string_view>

namespace Engine {
class IAdsClient;
}

namespace Services {
class AnalyticsManager;
}

namespace Services::Ads {

// The interstitial placement: loaded from the start, and again after each view, but never shown
// by the game. Its answers are heard and dropped.
class InterstitialAds : public Engine::IAdsLoadListener, public Engine::IAdsShowListener {
public:
    static constexpr std::string_view ANDROID_AD_ID = "Interstitial_Android";
    static constexpr std::string_view IOS_AD_ID = "Interstitial_iOS";

    // Asks for its first load at once.
    InterstitialAds(Engine::IAdsClient& client, AnalyticsManager& analytics, AdsPlatform platform = RunningAdsPlatform());

    void LoadAd();
    void ShowAd();

    const std::string& AdId() const { return _adId; }

    void OnAdLoaded(std::string_view) override {}
    void OnAdFailedToLoad(std::string_view, Engine::AdsLoadError, std::string_view) override {}
    void OnShowFailed(std::string_view, Engine::AdsShowError, std::string_view) override {}
    void OnShowStarted(std::string_view) override {}
    void OnShowClicked(std::string_view) override {}
    // Loads the next one, however the view ended.
    void OnShowCompleted(std::string_view placementId, Engine::AdsShowCompletionState state) override;

private:
    Engine::IAdsClient& _client;
    // Kept for the analytics hooks to come; nothing reads it yet.
    [[maybe_unused]] AnalyticsManager& _analytics;
    std::string _adId;
};

} // namespace Services::Ads

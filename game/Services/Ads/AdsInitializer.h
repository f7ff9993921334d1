#pragma once
#include "Services/Ads/AdsPlatform.h"

#include "engine/Ads/IAdsInitializationListener.h"

#include <string_view>

namespace Engine {
class IAdsClient;
}

namespace Services::Ads {

class InterstitialAds;
class RewardedAds;

// Starts the advertisement client with the platform's game identifier and, once it is ready,
// asks for the first interstitial and rewarded advertisements. A failure is logged, not retried.
class AdsInitializer : public Engine::IAdsInitializationListener {
public:
    // The game's identifiers with the advertisement account; this build has no account, so they
    // name the local test stand-in.
    static constexpr std::string_view ANDROID_GAME_ID = "LocalTest_Android";
    static constexpr std::string_view IOS_GAME_ID = "LocalTest_iOS";

    AdsInitializer(Engine::IAdsClient& client, RewardedAds& rewardedAds, InterstitialAds& interstitialAds,
                   AdsPlatform platform = RunningAdsPlatform());

    void InitializeAds(bool isTestMode);

    void OnInitializationComplete() override;
    void OnInitializationFailed(Engine::AdsInitializationError error, std::string_view message) override;

private:
    Engine::IAdsClient& _client;
    RewardedAds& _rewardedAds;
    InterstitialAds& _interstitialAds;
    AdsPlatform _platform;
};

} // namespace Services::Ads

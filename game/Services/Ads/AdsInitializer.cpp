/*
 * Hands the client a game identifier and this object as the listener, then leaves the rest to two
 * callbacks: success makes both placements load, failure writes a log line. The client is given a
 * reference, so this object has to live until the answer comes.
 */
#include "Services/Ads/AdsInitializer.h"

#include "Services/Ads/InterstitialAds.h"
#include "Services/Ads/RewardedAds.h"

#include "engine/Ads/IAdsClient.h"
#include "engine/Core/Log.h"

namespace Services::Ads {

AdsInitializer::AdsInitializer(Engine::IAdsClient& client, RewardedAds& rewardedAds, InterstitialAds& interstitialAds,
                               AdsPlatform platform)
    : _client(client), _rewardedAds(rewardedAds), _interstitialAds(interstitialAds), _platform(platform) {}

void AdsInitializer::InitializeAds(bool isTestMode) {
    const std::string_view gameId = _platform == AdsPlatform::IOS ? IOS_GAME_ID : ANDROID_GAME_ID;
    _client.Initialize(gameId, isTestMode, *this);
}

void AdsInitializer::OnInitializationComplete() {
    Engine::Log::Info("Advertisements initialisation complete");
    // The rewarded placement asks for nothing when constructed, so its first request comes from
    // here.
    _interstitialAds.LoadAd();
    _rewardedAds.LoadAd();
}

void AdsInitializer::OnInitializationFailed(Engine::AdsInitializationError error, std::string_view message) {
    Engine::Log::InfoFormat("Advertisements initialisation failed: {} - {}", Engine::Name(error), message);
}

} // namespace Services::Ads

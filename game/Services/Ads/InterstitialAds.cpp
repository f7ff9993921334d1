/*
 * Keeps an interstitial requested: construction, the initialiser and a completed view all lead to
 * `LoadAd`, which names this object as the listener.
 */
#include "Services/Ads/InterstitialAds.h"

#include "engine/Ads/IAdsClient.h"
#include "engine/Core/Log.h"

namespace Services::Ads {

InterstitialAds::InterstitialAds(Engine::IAdsClient& client, AnalyticsManager& analytics, AdsPlatform platform)
    : _client(client), _analytics(analytics), _adId(platform == AdsPlatform::IOS ? IOS_AD_ID : ANDROID_AD_ID) {
    LoadAd();
}

void InterstitialAds::LoadAd() {
    Engine::Log::Info("Loading Ad:" + _adId);
    _client.Load(_adId, *this);
}

// Has no readiness check, unlike `RewardedAds::ShowAd`: the client is asked even before a load has
// arrived.
void InterstitialAds::ShowAd() { _client.Show(_adId, *this); }

void InterstitialAds::OnShowCompleted(std::string_view, Engine::AdsShowCompletionState) { LoadAd(); }

} // namespace Services::Ads

/*
 * Takes one rewarded placement through request, load and view. A load answer for this unit sets
 * the ready flag that `ShowAd` requires, and a completed view asks for the next load before
 * telling the listeners.
 */
#include "Services/Ads/RewardedAds.h"

#include "engine/Ads/IAdsClient.h"
#include "engine/Core/Log.h"

namespace Services::Ads {

RewardedAds::RewardedAds(Engine::IAdsClient& client, AnalyticsManager& analytics, AdsPlatform platform)
    : _client(client), _analytics(analytics),
      _adUnitId(platform == AdsPlatform::IOS ? IOS_AD_UNIT_ID : ANDROID_AD_UNIT_ID) {}

void RewardedAds::LoadAd() {
    Engine::Log::Info("Loading Ad: " + _adUnitId);
    _client.Load(_adUnitId, *this);
}

void RewardedAds::ShowAd() {
    if (_isReadyToShow) _client.Show(_adUnitId, *this);
}

void RewardedAds::OnAdLoaded(std::string_view placementId) {
    Engine::Log::Info("Ad Loaded: " + std::string(placementId));
    // Never set back: a completed view reloads while the button stays usable.
    if (placementId == _adUnitId) _isReadyToShow = true;
}

// Leaves `_isReadyToShow` as it was and does not ask again: after an earlier successful load,
// `ShowAd` still goes to the client.
void RewardedAds::OnAdFailedToLoad(std::string_view placementId, Engine::AdsLoadError error, std::string_view message) {
    Engine::Log::InfoFormat("Error loading Ad Unit {}: {} - {}", placementId, Engine::Name(error), message);
}

void RewardedAds::OnShowFailed(std::string_view placementId, Engine::AdsShowError error, std::string_view message) {
    Engine::Log::InfoFormat("Error showing Ad Unit {}: {} - {}", placementId, Engine::Name(error), message);
}

void RewardedAds::OnShowCompleted(std::string_view placementId, Engine::AdsShowCompletionState state) {
    // An answer for another placement, or a view that ended in any state but `Completed`, gives no
    // reward and starts no reload.
    if (placementId != _adUnitId || state != Engine::AdsShowCompletionState::Completed) return;
    Engine::Log::Info("Rewarded ad completed");
    // Requested before the listeners run, so nothing they do can keep the next load from being
    // asked for.
    _client.Load(_adUnitId, *this);
    OnRewardedAdCompleted.Invoke();
}

} // namespace Services::Ads

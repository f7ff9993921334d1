#include "Services/Ads/AdsManager.h"

#include "Services/Ads/AdsInitializer.h"
#include "Services/Ads/InterstitialAds.h"
#include "Services/Ads/RewardedAds.h"

#include "engine/Ads/IAdsClient.h"

namespace Services::Ads {

AdsManager::AdsManager(bool isTestMode, AnalyticsManager analytics, std::unique_ptr<Engine::IAdsClient> client)
    : _isTestMode(isTestMode), _analytics(analytics), _client(std::move(client)) {
    // Making it asks the client nothing, so it can be there before `Init`.
    _rewardedAds = std::make_unique<RewardedAds>(*_client, _analytics);
}

AdsManager::~AdsManager() {
    // The client goes before the placements and the initialiser it answers.
    _client.reset();
}

void AdsManager::Init() {
    _interstitialAds = std::make_unique<InterstitialAds>(*_client, _analytics);
    _initializer = std::make_unique<AdsInitializer>(*_client, *_rewardedAds, *_interstitialAds);
    // Start-up goes on; the client answers in a later frame.
    _initializer->InitializeAds(_isTestMode);
}

Engine::Event<>& AdsManager::OnRewardedAdCompleted() { return _rewardedAds->OnRewardedAdCompleted; }

void AdsManager::ShowRewardedAd() { _rewardedAds->ShowAd(); }

} // namespace Services::Ads

/*
 * Runs the revive offer as a countdown that races a rewarded advertisement. Enabling the popup
 * starts a routine that redraws the time left each frame and closes the offer at the end, while a
 * completed advertisement closes it through a separate path. Both paths check and set the same
 * ended flag, so whichever comes first wins and the other does nothing. The pieces and the
 * advertisement manager have to be set before Awake, which wires them up.
 */
#include "UI/Popups/Variables/AdsAfterDiePopup.h"

#include "Services/Ads/IAdsManager.h"
#include "Services/Ads/RewardedAds.h"

#include "engine/Container/Container.h"
#include "engine/Core/Log.h"
#include "engine/Core/Time.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"

#include <cmath>
#include <string>

namespace UI::Popups::Variables {

void AdsAfterDiePopup::Inject(Engine::Container& container) {
    BasePopup::Inject(container);
    if (auto* adsManager = container.TryResolve<Services::Ads::IAdsManager>()) {
        Init(*adsManager);
    } else {
        Engine::Log::Warning("No advertisements: the revive offer's button shows nothing");
    }
}

// A manager set after Awake would serve the button but never report a completed advertisement,
// since the subscription is made in Awake.
void AdsAfterDiePopup::Init(Services::Ads::IAdsManager& adsManager) { _adsManager = &adsManager; }

void AdsAfterDiePopup::SetPieces(const Pieces& pieces) {
    _textTimer = pieces.TextTimer;
    _imageTimer = pieces.ImageTimer;
    _adsButton = pieces.AdsButton;
}

void AdsAfterDiePopup::Awake() {
    if (_adsManager) {
        _completedHandle = _adsManager->Rewarded().OnRewardedAdCompleted.Subscribe([this] { AdvertisementCompleted(); });
        _listening = true;
    }
    if (Engine::Button* button = _adsButton.Get()) {
        button->OnClick.Subscribe([this] { ButtonClickedSound(); });
        // Shows nothing until an advertisement has loaded; the countdown goes on either way.
        button->OnClick.Subscribe([this] {
            if (_adsManager) _adsManager->Rewarded().ShowAd();
        });
    }
}

// The end time is worked out anew when the routine starts, so enabling an offer that has not ended
// counts from the full length.
void AdsAfterDiePopup::OnEnable() {
    if (!_ended) _afterDie = StartRoutine(AfterDie());
}

Engine::Routine AdsAfterDiePopup::AfterDie() {
    // Real time: the death stopped the game, and the offer counts all the same.
    const double end = Engine::Time::UnscaledTimeSinceStart() + _timer;
    while (true) {
        const double now = Engine::Time::UnscaledTimeSinceStart();
        if (now >= end) {
            if (Engine::Image* fill = _imageTimer.Get()) fill->FillAmount = 0;
            // Cleared first so that StopCountdown, reached through CloseTrigger, does not try to
            // stop the routine it is being called from.
            _afterDie = {};
            CloseTrigger();
            co_return;
        }
        ShowTimeLeft(static_cast<float>(end - now));
        co_await Engine::NextFrame{};
    }
}

// Rounds the seconds up: with a timer of 5 and 4.2 left, the text reads 5 and the fill is 0.84.
// The last fraction of a second still reads 1.
void AdsAfterDiePopup::ShowTimeLeft(float left) {
    if (Engine::Text* text = _textTimer.Get()) text->Value = std::to_string(static_cast<int>(std::ceil(left)));
    if (Engine::Image* fill = _imageTimer.Get()) fill->FillAmount = _timer > 0 ? left / _timer : 0.0f;
}

// The flag is set before the event is raised, so a listener that calls back into this method
// returns at once.
void AdsAfterDiePopup::CloseTrigger() {
    if (_ended || IsClosing()) return;
    _ended = true;
    StopCountdown();
    StopListening();
    OnAdsPopupClosed.Invoke();
    BasePopup::CloseTrigger();
}

// Calls the base close directly, because this class's own CloseTrigger stands for an offer that
// ended without an advertisement and would raise OnAdsPopupClosed.
void AdsAfterDiePopup::AdvertisementCompleted() {
    if (_ended || IsClosing()) return;
    _ended = true;
    StopCountdown();
    StopListening();
    // The revive is the coordinator's, which hears the same completion.
    BasePopup::CloseTrigger();
}

void AdsAfterDiePopup::StopCountdown() {
    if (_afterDie) StopRoutine(_afterDie);
    _afterDie = {};
}

// Both endings and OnDestroy come here; the flag lets the handle be unsubscribed just once.
void AdsAfterDiePopup::StopListening() {
    if (_listening && _adsManager) _adsManager->Rewarded().OnRewardedAdCompleted.Unsubscribe(_completedHandle);
    _listening = false;
}

// The handlers hold a bare pointer to this popup, so they are dropped before it goes.
void AdsAfterDiePopup::OnDestroy() {
    StopListening();
    if (Engine::Button* button = _adsButton.Get()) button->OnClick.Clear();
    BasePopup::OnDestroy();
}

} // namespace UI::Popups::Variables

#pragma once
#include "UI/Popups/BasePopup.h"
#include "UI/Popups/Variables/IReviveOffer.h"

#include "engine/Core/Event.h"
#include "engine/Core/Object.h"
#include "engine/Routines/Routine.h"

namespace Engine {
class Button;
class Image;
class Text;
} // namespace Engine
namespace Services::Ads {
class IAdsManager;
}

namespace UI::Popups::Variables {

// The revive offer after the battle's first death: the seconds left, counted in real time (so
// they run while the game is stopped) with a radial fill, and the button that shows a rewarded
// advertisement. It ends one of two ways: the time runs out or its close button is pressed
// (`OnAdsPopupClosed`, and the coordinator shows the defeat), or an advertisement is watched to
// its end (closed without a word: the coordinator revives).
class AdsAfterDiePopup : public BasePopup, public IReviveOffer {
public:
    // Seconds the offer stands unless the template sets another length.
    static constexpr float DEFAULT_TIMER = 5.0f;

    struct Pieces {
        Engine::Text* TextTimer = nullptr;
        Engine::Image* ImageTimer = nullptr;
        Engine::Button* AdsButton = nullptr;
    };

    /// Raised when the offer ends without a completed advertisement.
    Engine::Event<> OnAdsPopupClosed;
    Engine::Event<>& AdsPopupClosed() override { return OnAdsPopupClosed; }

    void Inject(Engine::Container& container) override;
    void Init(Services::Ads::IAdsManager& adsManager);

    void SetPieces(const Pieces& pieces);
    void SetTimer(float seconds) { _timer = seconds; }
    float Timer() const { return _timer; }
    /// Whether the countdown runs.
    bool IsCounting() const { return static_cast<bool>(_afterDie); }

    /// The time ran out or the close button was pressed: the offer ends without a revive.
    void CloseTrigger() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    Engine::Routine AfterDie();
    void ShowTimeLeft(float left);
    void AdvertisementCompleted();
    void StopCountdown();
    void StopListening();

    Engine::ObjectRef<Engine::Text> _textTimer;
    Engine::ObjectRef<Engine::Image> _imageTimer;
    Engine::ObjectRef<Engine::Button> _adsButton;
    float _timer = DEFAULT_TIMER;
    Engine::RoutineHandle _afterDie;
    Services::Ads::IAdsManager* _adsManager = nullptr;
    Engine::EventHandle _completedHandle;
    bool _listening = false;
    // Set once the offer ended either way: nothing more is raised or closed.
    bool _ended = false;
};

} // namespace UI::Popups::Variables

#pragma once
#include "engine/Ads/AdsErrors.h"
#include "engine/Ads/IAdsClient.h"
#include "engine/Core/Object.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class TestAdvertisementView;

/// The advertisement client of a build without an advertisement network: a local stand-in that
/// never opens a network connection. In test mode an initialisation completes a frame later, a
/// load after `LOAD_SECONDS` of real time, and a show covers the whole screen with a full-screen
/// advertisement marked as a test (`TestAdvertisementView`) that counts `SHOW_SECONDS` of real
/// time down: it completes when the count runs out and is skipped when its close button is
/// pressed; a tap on it is reported as a click. A show before its placement loaded, before the
/// initialisation completed or while another plays fails. Without test mode the initialisation
/// fails with the reason (`NO_NETWORK_REASON`), which is also logged as a warning. Every answer is delivered in the frame loop, by
/// the view's `Update`, in the order it was raised.
///
/// Real time is the frame loop's unscaled time (the time real-time waits count) unless another
/// source is injected; it runs on while the game's time scale is 0.
class TestAdsClient : public IAdsClient {
public:
    /// Real seconds a load takes.
    static constexpr double LOAD_SECONDS = 0.5;
    /// Real seconds a test advertisement plays before it completes: shorter than an offer of a
    /// few seconds that waits for it, so that a view started at once can end inside it.
    static constexpr double SHOW_SECONDS = 3.0;
    /// Why an initialisation outside test mode fails.
    static constexpr std::string_view NO_NETWORK_REASON =
        "no advertisement network is reachable from this build; only test mode is served";

    /// Reads real time in seconds; never goes back.
    using RealtimeSource = std::function<double()>;

    /// A client with its hidden view in the running world's persistent scene; `realtime` empty
    /// reads the frame loop's unscaled time.
    /// @warning Throws `std::logic_error` when no world is running.
    explicit TestAdsClient(RealtimeSource realtime = {});
    /// Takes its view away (and with it any advertisement on the screen); nothing more is answered.
    ~TestAdsClient() override;
    TestAdsClient(const TestAdsClient&) = delete;
    TestAdsClient& operator=(const TestAdsClient&) = delete;

    /// Completes a frame later in test mode; fails a frame later without it.
    void Initialize(std::string_view gameId, bool testMode, IAdsInitializationListener& listener) override;
    /// Whether an initialisation has completed.
    bool IsInitialized() const override { return _initialized; }
    /// Loaded after `LOAD_SECONDS`; fails a frame later before the initialisation completed.
    void Load(std::string_view placementId, IAdsLoadListener& listener) override;
    /// Shows the test advertisement at once (started is answered a frame later) and uses up the
    /// placement's load; otherwise fails a frame later.
    void Show(std::string_view placementId, IAdsShowListener& listener) override;

    /// Whether a test advertisement covers the screen.
    bool IsShowing() const { return _showing; }
    /// Real seconds left on the showing advertisement's countdown; 0 when none shows.
    double SecondsLeft() const;
    /// Whether the placement has a loaded advertisement that was not shown yet.
    bool IsLoaded(std::string_view placementId) const;
    /// The full-screen view, or null once its object went.
    TestAdvertisementView* View() const { return _view.Get(); }

    /// Ends the countdown that ran out and delivers every answer that is due; the view calls it
    /// once per frame.
    /// @warning A listener must not destroy this client from inside its answer.
    void Step();
    /// The close button was pressed: the showing advertisement ends skipped.
    void Close();
    /// The showing advertisement was tapped.
    void Click();

private:
    // An answer waiting for a later frame (and, for a load, for a moment of real time).
    struct PendingAnswer {
        long AfterFrame;
        double AtRealtime;
        std::function<void()> Deliver;
    };

    // Due from the next frame on, and `realtimeDelay` real seconds from now.
    void Queue(std::function<void()> deliver, double realtimeDelay = 0);
    // Due at once: delivered by the step that is running.
    void QueueNow(std::function<void()> deliver);
    // Takes the advertisement off the screen; `answerNow` answers in the running step.
    void Finish(AdsShowCompletionState state, bool answerNow);
    void DeliverDue();
    double Now() const;

    RealtimeSource _realtime;
    ObjectRef<TestAdvertisementView> _view;
    bool _initialized = false;
    // Placements loaded and not shown yet.
    std::vector<std::string> _loaded;
    std::vector<PendingAnswer> _pending;
    // Reused by every step, so that a frame with answers due allocates nothing.
    std::vector<PendingAnswer> _due;
    // The advertisement on the screen.
    bool _showing = false;
    std::string _showingPlacement;
    IAdsShowListener* _showListener = nullptr;
    double _showEndsAt = 0;
};

} // namespace Engine

/*
 * Plays the part of an advertisement network with a queue of delayed callbacks. Initialize, Load
 * and Show check the current state and queue a closure that carries the listener. Step then ends
 * an expired countdown and runs the closures that are due, meaning those whose frame condition and
 * moment of real time have both been reached. One advertisement at a time holds the showing
 * fields, which Show fills and Finish clears.
 */
#include "engine/Ads/TestAdsClient.h"

#include "engine/Ads/IAdsInitializationListener.h"
#include "engine/Ads/IAdsLoadListener.h"
#include "engine/Ads/IAdsShowListener.h"
#include "engine/Ads/TestAdvertisementView.h"
#include "engine/Core/Log.h"
#include "engine/Core/Time.h"
#include "engine/Scene/GameObject.h"

#include <algorithm>
#include <utility>

namespace Engine {

namespace {
// A wait that lands on its moment within float error still counts as reached.
constexpr double TIME_EPSILON = 1e-6;
} // namespace

// Create only stores this client's address and calls nothing on it, which matters because the
// members declared after _view are not constructed yet.
TestAdsClient::TestAdsClient(RealtimeSource realtime)
    : _realtime(std::move(realtime)), _view(TestAdvertisementView::Create(*this)) {}

TestAdsClient::~TestAdsClient() {
    if (TestAdvertisementView* view = _view.Get()) {
        // Detaching comes first, so an Update or a click that still reaches the view finds a null
        // client.
        view->Detach();
        GameObject::Destroy(view->Owner());
    }
}

double TestAdsClient::Now() const { return _realtime ? _realtime() : Time::UnscaledTimeSinceStart(); }

void TestAdsClient::Queue(std::function<void()> deliver, double realtimeDelay) {
    // DeliverDue wants AfterFrame below the current frame, so an answer queued in frame 10 goes
    // out in frame 11 at the earliest.
    _pending.push_back({Time::FrameCount(), Now() + realtimeDelay, std::move(deliver)});
}

void TestAdsClient::QueueNow(std::function<void()> deliver) {
    // Stamping the previous frame passes that same test at once: in frame 10 the entry carries 9.
    _pending.push_back({Time::FrameCount() - 1, Now(), std::move(deliver)});
}

void TestAdsClient::Initialize(std::string_view, bool testMode, IAdsInitializationListener& listener) {
    if (!testMode) {
        Queue([&listener] {
            Log::Warning(std::string("Advertisements are off: ") + std::string(NO_NETWORK_REASON));
            listener.OnInitializationFailed(AdsInitializationError::Unavailable, NO_NETWORK_REASON);
        });
        return;
    }
    Queue([this, &listener] {
        // Set on delivery, not on the call, so a Load made before this answer arrives still fails.
        _initialized = true;
        listener.OnInitializationComplete();
    });
}

void TestAdsClient::Load(std::string_view placementId, IAdsLoadListener& listener) {
    // The closures run in a later frame, when the caller's view may be gone, so they capture a
    // copy.
    std::string id(placementId);
    if (!_initialized) {
        Queue([id, &listener] {
            listener.OnAdFailedToLoad(id, AdsLoadError::NotInitialized, "the client's initialisation has not completed");
        });
        return;
    }
    Queue(
        [this, id, &listener] {
            // Two loads of one placement that finish before a show leave a single entry: both
            // listeners are answered, but one show uses it up.
            if (!IsLoaded(id)) _loaded.push_back(id);
            listener.OnAdLoaded(id);
        },
        LOAD_SECONDS);
}

void TestAdsClient::Show(std::string_view placementId, IAdsShowListener& listener) {
    std::string id(placementId);
    const auto fail = [&](AdsShowError error, std::string_view message) {
        Queue([id, &listener, error, message] { listener.OnShowFailed(id, error, message); });
    };
    if (!_initialized) return fail(AdsShowError::NotInitialized, "the client's initialisation has not completed");
    if (_showing) return fail(AdsShowError::AlreadyShowing, "another advertisement is on the screen");
    const auto loaded = std::find(_loaded.begin(), _loaded.end(), id);
    if (loaded == _loaded.end()) return fail(AdsShowError::NotReady, "the placement has no loaded advertisement");

    _loaded.erase(loaded);
    _showing = true;
    _showingPlacement = id;
    _showListener = &listener;
    _showEndsAt = Now() + SHOW_SECONDS;
    if (TestAdvertisementView* view = _view.Get()) view->Present();
    Queue([id, &listener] { listener.OnShowStarted(id); });
}

double TestAdsClient::SecondsLeft() const { return _showing ? std::max(0.0, _showEndsAt - Now()) : 0.0; }

bool TestAdsClient::IsLoaded(std::string_view placementId) const {
    return std::find(_loaded.begin(), _loaded.end(), placementId) != _loaded.end();
}

void TestAdsClient::Close() {
    if (!_showing) return;
    Finish(AdsShowCompletionState::Skipped, false);
}

void TestAdsClient::Click() {
    if (!_showing) return;
    // Copies the placement and listener, since Finish may clear both before the click is
    // delivered.
    Queue([id = _showingPlacement, listener = _showListener] { listener->OnShowClicked(id); });
}

void TestAdsClient::Finish(AdsShowCompletionState state, bool answerNow) {
    _showing = false;
    if (TestAdvertisementView* view = _view.Get()) view->Hide();
    // Captures the placement and listener before the fields are cleared below; the closure is then
    // their only holder.
    auto completed = [id = std::move(_showingPlacement), listener = _showListener, state] {
        listener->OnShowCompleted(id, state);
    };
    if (answerNow) QueueNow(std::move(completed));
    else Queue(std::move(completed));
    _showingPlacement.clear();
    _showListener = nullptr;
}

void TestAdsClient::Step() {
    // A countdown that ran out is answered in the frame it ran out in.
    if (_showing && Now() + TIME_EPSILON >= _showEndsAt) Finish(AdsShowCompletionState::Completed, true);
    DeliverDue();
}

// Splits the queue before calling anyone, because a listener may call Load or Show and so grow
// _pending. With A and C due and B waiting, _due becomes A, C and B slides to the front, keeping
// the order in both lists.
void TestAdsClient::DeliverDue() {
    if (_pending.empty()) return;
    const long frame = Time::FrameCount();
    const double now = Now() + TIME_EPSILON;
    _due.clear();
    auto due = [&](const PendingAnswer& answer) { return answer.AfterFrame < frame && answer.AtRealtime <= now; };
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _pending.size(); ++i) {
        if (due(_pending[i])) {
            _due.push_back(std::move(_pending[i]));
        } else {
            if (kept != i) _pending[kept] = std::move(_pending[i]);
            ++kept;
        }
    }
    _pending.erase(_pending.begin() + static_cast<std::ptrdiff_t>(kept), _pending.end());
    // Answers raised by these wait for the next step.
    for (PendingAnswer& answer : _due) answer.Deliver();
    _due.clear();
}

} // namespace Engine

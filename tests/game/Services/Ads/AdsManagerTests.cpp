// The game's advertisements over a scripted client: what start-up asks of the client, and what
// each of the client's answers does to the rewarded and interstitial placements.
#include "tests/game/Services/Ads/ScriptedAdsClient.h"
#include "tests/support/CaseName.h"

#include "Services/Ads/AdsInitializer.h"
#include "Services/Ads/AdsManager.h"
#include "Services/Ads/InterstitialAds.h"
#include "Services/Ads/RewardedAds.h"

#include "engine/Core/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::AdsInitializationError;
using Engine::AdsLoadError;
using Engine::AdsShowCompletionState;
using Engine::AdsShowError;
using Services::Ads::AdsManager;
using Services::Ads::AdsPlatform;

// Owns a manager in test mode over a scripted client, counts the rewarded completions and captures
// the log. Nothing is started by the constructor, so each test decides when `Init` runs and which
// answers the client gives.
class AdsManagerTest : public ::testing::Test {
protected:
    AdsManagerTest() {
        auto client = std::make_unique<TestSupport::ScriptedAdsClient>();
        // The plain pointer is taken before ownership moves into the manager. It stays usable only
        // while `Manager` lives.
        Client = client.get();
        Manager = std::make_unique<AdsManager>(true, Services::AnalyticsManager{}, std::move(client));
        // Subscribing here, ahead of `Init`, means that each test also relies on the completion
        // event being there before start-up.
        Manager->OnRewardedAdCompleted().Subscribe([this] { ++Completions; });
    }

    // Start-up has run, the client is ready and the rewarded placement has loaded.
    void Ready() {
        // The order matters. `Init` hands the client its initialisation listener, the completed
        // initialisation asks for the rewarded load, and only that request stores the listener
        // looked up on the last line; `at` throws if the request was never made.
        Manager->Init();
        Client->InitializationListener->OnInitializationComplete();
        Client->LoadListeners.at("Rewarded_Android")->OnAdLoaded("Rewarded_Android");
    }
    // Gives the placement as the interface the client answers through, so a test reports a view's
    // ending the way the client would.
    Engine::IAdsShowListener& RewardedShow() { return Manager->Rewarded(); }
    // Keeps the captured messages of information level in the order they were logged and leaves
    // out other levels, so tests can compare the whole list exactly.
    std::vector<std::string> Infos() {
        std::vector<std::string> infos;
        for (const Engine::LogEntry& entry : Log.Sink().Entries) {
            if (entry.Level == Engine::LogLevel::Info) infos.push_back(entry.Message);
        }
        return infos;
    }

    Engine::ScopedLogCapture Log;
    TestSupport::ScriptedAdsClient* Client = nullptr;
    std::unique_ptr<AdsManager> Manager;
    int Completions = 0;
};

TEST_F(AdsManagerTest, InitLoadsTheInterstitialAndStartsTheClientInTestModeWithoutWaiting) {
    EXPECT_TRUE(Client->Calls.empty()) << "nothing is asked before start-up reaches the service";
    Manager->Init();
    // The comparison is exact and ordered: the interstitial is asked for before the client is told
    // to initialise, and the rewarded placement isn't asked for yet.
    EXPECT_EQ(Client->Calls, (std::vector<std::string>{"load Interstitial_Android", "initialise LocalTest_Android in test mode"}));
    EXPECT_EQ(Infos(), (std::vector<std::string>{"Loading Ad:Interstitial_Android"}));
    // The client has kept the listener but hasn't answered, so the rewarded placement can't be
    // ready at this point.
    ASSERT_NE(Client->InitializationListener, nullptr);
    EXPECT_FALSE(Manager->Rewarded().IsReadyToShow());
}

TEST_F(AdsManagerTest, WithoutTestModeTheClientIsStartedLive) {
    auto client = std::make_unique<TestSupport::ScriptedAdsClient>();
    // The reference is taken before the move, as the manager owns the client afterwards.
    TestSupport::ScriptedAdsClient& live = *client;
    AdsManager manager(false, Services::AnalyticsManager{}, std::move(client));
    manager.Init();
    // Only the last call is read, because the interstitial's load request comes before the
    // initialisation.
    EXPECT_EQ(live.Calls.back(), "initialise LocalTest_Android live");
}

// One answer of the client to a ready manager, and what it leads to.
struct AnswerCase {
    std::string Name;
    std::function<void(AdsManager&, TestSupport::ScriptedAdsClient&)> Answer;
    // What the client is asked after the answer.
    std::vector<std::string> Calls;
    // What is logged at information level after the answer.
    std::vector<std::string> Infos;
    // How often the fixture's subscription must have fired by the end of the case.
    int Completions;
    // Whether the rewarded placement must count as loaded after the answer. It starts out not
    // ready, since the set-up asks for the load but never answers it.
    bool Ready;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name on a failure
// instead of the raw bytes of the struct.
void PrintTo(const AnswerCase& answer, std::ostream* out) { *out << answer.Name; }

// Takes the parameter through `WithParamInterface` because the fixture already derives from
// `Test`; `TestWithParam` would bring in a second `Test` base.
class AdsAnswer : public AdsManagerTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(AdsAnswer, DoesWhatItShould) {
    const AnswerCase& answer = GetParam();
    Manager->Init();
    Client->InitializationListener->OnInitializationComplete();
    // Start-up has already left four calls: the interstitial's load, the initialisation, then one
    // load for each placement. They and their log lines are dropped so that the case lists only
    // what its own answer causes.
    Client->Calls.clear();
    Log->Clear();
    answer.Answer(*Manager, *Client);
    EXPECT_EQ(Client->Calls, answer.Calls);
    EXPECT_EQ(Infos(), answer.Infos);
    EXPECT_EQ(Completions, answer.Completions);
    EXPECT_EQ(Manager->Rewarded().IsReadyToShow(), answer.Ready);
}

// Answers the load on the placement directly instead of through the client's stored listener. It
// logs one line, which is why cases that use it begin their expected messages with "Ad Loaded:
// Rewarded_Android".
void LoadRewarded(AdsManager& manager) { manager.Rewarded().OnAdLoaded("Rewarded_Android"); }

// After the name and the answer, each case gives the expected client calls, the information
// messages, the completion count and the final readiness. An empty list is a real expectation:
// nothing may be asked or logged.
INSTANTIATE_TEST_SUITE_P(
    Callbacks, AdsAnswer,
    ::testing::Values(
        AnswerCase{"the rewarded load makes it ready",
                   [](AdsManager& m, auto&) { LoadRewarded(m); }, {}, {"Ad Loaded: Rewarded_Android"}, 0, true},
        AnswerCase{"another placement's load leaves it not ready",
                   [](AdsManager& m, auto&) { m.Rewarded().OnAdLoaded("Interstitial_Android"); }, {},
                   {"Ad Loaded: Interstitial_Android"}, 0, false},
        AnswerCase{"a failed load is logged and not retried",
                   [](AdsManager& m, auto&) {
                       // The reason and the client's text are both written at information level,
                       // and the empty call list shows that no second load follows.
                       m.Rewarded().OnAdFailedToLoad("Rewarded_Android", AdsLoadError::NotInitialized, "not yet");
                   },
                   {}, {"Error loading Ad Unit Rewarded_Android: NotInitialized - not yet"}, 0, false},
        AnswerCase{"a show before a load asks nothing", [](AdsManager& m, auto&) { m.Rewarded().ShowAd(); }, {}, {}, 0, false},
        AnswerCase{"a show once loaded asks the client",
                   [](AdsManager& m, auto&) {
                       // The load has to come first, as the case above shows that a show without
                       // it never reaches the client.
                       LoadRewarded(m);
                       m.ShowRewardedAd();
                   },
                   {"show Rewarded_Android"}, {"Ad Loaded: Rewarded_Android"}, 0, true},
        AnswerCase{"a failed show is logged",
                   [](AdsManager& m, auto&) {
                       LoadRewarded(m);
                       // A failed show doesn't take the readiness away: the placement still counts
                       // as loaded and no new load is asked for.
                       m.Rewarded().OnShowFailed("Rewarded_Android", AdsShowError::AlreadyShowing, "busy");
                   },
                   {}, {"Ad Loaded: Rewarded_Android", "Error showing Ad Unit Rewarded_Android: AlreadyShowing - busy"}, 0, true},
        AnswerCase{"a started show does nothing",
                   [](AdsManager& m, auto&) { m.Rewarded().OnShowStarted("Rewarded_Android"); }, {}, {}, 0, false},
        AnswerCase{"a click does nothing",
                   [](AdsManager& m, auto&) { m.Rewarded().OnShowClicked("Rewarded_Android"); }, {}, {}, 0, false},
        AnswerCase{"a view watched to the end reloads and rewards once, still ready",
                   [](AdsManager& m, auto&) {
                       LoadRewarded(m);
                       // This ending is the one that rewards: the count goes from 0 to 1 and one
                       // new load is asked for. The placement stays ready although that new load
                       // hasn't been answered.
                       m.Rewarded().OnShowCompleted("Rewarded_Android", AdsShowCompletionState::Completed);
                   },
                   {"load Rewarded_Android"}, {"Ad Loaded: Rewarded_Android", "Rewarded ad completed"}, 1, true},
        AnswerCase{"a skipped view neither rewards nor reloads",
                   [](AdsManager& m, auto&) {
                       LoadRewarded(m);
                       // The same steps as the completed view with only the ending changed, so the
                       // missing reward and reload can only come from the state.
                       m.Rewarded().OnShowCompleted("Rewarded_Android", AdsShowCompletionState::Skipped);
                   },
                   {}, {"Ad Loaded: Rewarded_Android"}, 0, true},
        AnswerCase{"an unknown ending neither rewards nor reloads",
                   [](AdsManager& m, auto&) {
                       // No load was answered in this case, so the final "not ready" comes from
                       // that and not from the unknown ending.
                       m.Rewarded().OnShowCompleted("Rewarded_Android", AdsShowCompletionState::Unknown);
                   },
                   {}, {}, 0, false},
        AnswerCase{"another placement's completed view rewards nothing",
                   [](AdsManager& m, auto&) {
                       // The state is `Completed`, but the placement's name isn't the rewarded
                       // one, so the name must match as well before a reward is given.
                       m.Rewarded().OnShowCompleted("Interstitial_Android", AdsShowCompletionState::Completed);
                   },
                   {}, {}, 0, false},
        AnswerCase{"the interstitial hears its answers and drops them",
                   [](AdsManager& m, auto&) {
                       // Five answers in a row must leave no call and no information message,
                       // unlike the rewarded placement, which logs its loads and failures.
                       Services::Ads::InterstitialAds& interstitial = *m.Interstitial();
                       interstitial.OnAdLoaded("Interstitial_Android");
                       interstitial.OnAdFailedToLoad("Interstitial_Android", AdsLoadError::NotInitialized, "not yet");
                       interstitial.OnShowFailed("Interstitial_Android", AdsShowError::NotReady, "none");
                       interstitial.OnShowStarted("Interstitial_Android");
                       interstitial.OnShowClicked("Interstitial_Android");
                   },
                   {}, {}, 0, false},
        AnswerCase{"the interstitial reloads after a view, however it ended",
                   [](AdsManager& m, auto&) {
                       // A skipped view is used on purpose: it would bring no reload for the
                       // rewarded placement, yet the interstitial asks for its next one.
                       m.Interstitial()->OnShowCompleted("Interstitial_Android", AdsShowCompletionState::Skipped);
                   },
                   {"load Interstitial_Android"}, {"Loading Ad:Interstitial_Android"}, 0, false},
        AnswerCase{"the interstitial's own show asks the client",
                   [](AdsManager& m, auto&) { m.Interstitial()->ShowAd(); }, {"show Interstitial_Android"}, {}, 0, false}),
    [](const auto& info) { return TestSupport::CaseName(info.index, info.param.Name); });

TEST_F(AdsManagerTest, ACompletedInitialisationLoadsTheInterstitialThenTheRewarded) {
    Manager->Init();
    // `Init` has already asked for the interstitial once. Clearing here shows that the completed
    // initialisation asks for it again, ahead of the rewarded placement.
    Client->Calls.clear();
    Log->Clear();
    Client->InitializationListener->OnInitializationComplete();
    EXPECT_EQ(Client->Calls, (std::vector<std::string>{"load Interstitial_Android", "load Rewarded_Android"}));
    EXPECT_EQ(Infos(), (std::vector<std::string>{"Advertisements initialisation complete", "Loading Ad:Interstitial_Android",
                                                 "Loading Ad: Rewarded_Android"}));
}

TEST_F(AdsManagerTest, AFailedInitialisationIsLoggedWithItsReasonAndNothingIsRetried) {
    Manager->Init();
    Client->Calls.clear();
    Log->Clear();
    Client->InitializationListener->OnInitializationFailed(AdsInitializationError::Unavailable, "no network here");
    EXPECT_TRUE(Client->Calls.empty());
    EXPECT_EQ(Infos(), (std::vector<std::string>{"Advertisements initialisation failed: Unavailable - no network here"}));
    // After the failure the rewarded placement was never asked for or loaded, so the request to
    // show it stops before the client.
    Manager->ShowRewardedAd();
    EXPECT_TRUE(Client->Calls.empty()) << "the revive button shows nothing";
}

TEST_F(AdsManagerTest, TheCompletionCanBeHeardBeforeStartUpAndAfterEveryWatchedView) {
    // Subscribed in the fixture's constructor, before Init.
    Ready();
    // The reload asked for by the first view is never answered, yet the second view still counts,
    // so the total is 2.
    for (int view = 0; view < 2; ++view)
        RewardedShow().OnShowCompleted("Rewarded_Android", AdsShowCompletionState::Completed);
    EXPECT_EQ(Completions, 2);
}

TEST_F(AdsManagerTest, TheOfferCountGoesUpByOneAndBackToNothing) {
    EXPECT_EQ(Manager->CountBattleAds(), 0);
    Manager->IncreaseCountBattleAds();
    Manager->IncreaseCountBattleAds();
    EXPECT_EQ(Manager->CountBattleAds(), 2);
    Manager->ResetCountBattleAds();
    EXPECT_EQ(Manager->CountBattleAds(), 0);
}

// One platform with the two placement names and the exact initialisation call expected for it.
struct PlatformCase {
    AdsPlatform Platform;
    std::string Rewarded;
    std::string Interstitial;
    std::string Initialise;
};

void PrintTo(const PlatformCase& platform, std::ostream* out) { *out << platform.Rewarded; }

class AdsPlatformIds : public ::testing::TestWithParam<PlatformCase> {};

TEST_P(AdsPlatformIds, NameThePlatformsPlacementsAndGame) {
    TestSupport::ScriptedAdsClient client;
    Services::AnalyticsManager analytics;
    Services::Ads::RewardedAds rewarded(client, analytics, GetParam().Platform);
    Services::Ads::InterstitialAds interstitial(client, analytics, GetParam().Platform);
    // The parts are built by hand rather than through `AdsManager`, so that the platform can be
    // passed in and both can be tested on one machine.
    Services::Ads::AdsInitializer initializer(client, rewarded, interstitial, GetParam().Platform);
    initializer.InitializeAds(true);
    EXPECT_EQ(rewarded.AdUnitId(), GetParam().Rewarded);
    EXPECT_EQ(interstitial.AdId(), GetParam().Interstitial);
    // Only the latest call is compared, so any load asked for before the initialisation doesn't
    // affect the result.
    EXPECT_EQ(client.Calls.back(), GetParam().Initialise);
}

INSTANTIATE_TEST_SUITE_P(
    Platforms, AdsPlatformIds,
    ::testing::Values(PlatformCase{AdsPlatform::IOS, "Rewarded_iOS", "Interstitial_iOS", "initialise LocalTest_iOS in test mode"},
                      PlatformCase{AdsPlatform::Android, "Rewarded_Android", "Interstitial_Android",
                                   "initialise LocalTest_Android in test mode"}),
    [](const auto& info) { return TestSupport::CaseName(info.index, info.param.Rewarded); });

TEST(AdsRunningPlatform, IsAndroidsOnThisDesktopBuild) {
    EXPECT_EQ(Services::Ads::RunningAdsPlatform(), AdsPlatform::Android);
}

} // namespace

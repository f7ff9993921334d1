// The revive offer on its own, with the shipped template and the game's rewarded placement over a
// scripted advertisement client: the countdown in real time, its close, the watch button and a
// completed view.
#include "game/UI/UIWorld.h"

#include "Content/BattleUIContent.h"
#include "Services/Ads/IAdsManager.h"
#include "Services/Ads/RewardedAds.h"
#include "Services/AnalyticsManager.h"
#include "UI/Popups/Variables/AdsAfterDiePopup.h"

#include "engine/Ads/IAdsClient.h"
#include "engine/Core/Time.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"
#include "engine/UI/UITesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace UITests;
using Content::BattleUIContent;
using UI::Popups::PopupTypes;
using UI::Popups::Variables::AdsAfterDiePopup;

namespace {

// Records what the placement asks of it and answers nothing by itself.
class ScriptedClient : public Engine::IAdsClient {
public:
    void Initialize(std::string_view, bool, Engine::IAdsInitializationListener&) override {}
    bool IsInitialized() const override { return true; }
    // Only noted, never answered: an advertisement counts as loaded when a test calls OnAdLoaded
    // on the placement itself.
    void Load(std::string_view id, Engine::IAdsLoadListener&) override { Calls.push_back("load " + std::string(id)); }
    void Show(std::string_view id, Engine::IAdsShowListener&) override { Calls.push_back("show " + std::string(id)); }
    std::vector<std::string> Calls;
};

// Runs the real rewarded placement over the scripted client, so its own rules decide when an
// advertisement is shown and when a view counts as completed.
class ScriptedAds : public Services::Ads::IAdsManager {
public:
    Services::Ads::RewardedAds& Rewarded() override { return Placement; }
    // The placement's own event is passed on, so a completion reported to Placement reaches the
    // popup that listens here.
    Engine::Event<>& OnRewardedAdCompleted() override { return Placement.OnRewardedAdCompleted; }
    int CountBattleAds() const override { return 0; }
    void IncreaseCountBattleAds() override {}
    void ResetCountBattleAds() override {}

    ScriptedClient Client;
    Services::AnalyticsManager Analytics;
    // Must stay below Client and Analytics: it is built from both, and members are initialised in
    // the order they are declared.
    Services::Ads::RewardedAds Placement{Client, Analytics};
};

// Has to match the id the placement itself uses, since the tests report loads and completions
// under it and find it in the client's calls.
constexpr const char* REWARDED = "Rewarded_Android";

class AdsAfterDiePopupTest : public ::testing::Test {
protected:
    // Binds the service before a test opens the popup. Ads is declared above World, so it also
    // outlives the popups that listen to it.
    AdsAfterDiePopupTest() { World.Services.Bind<ScriptedAds>().FromInstance(Ads).As<Services::Ads::IAdsManager>(); }
    ~AdsAfterDiePopupTest() override { Engine::Time::SetTimeScale(1); }

    AdsAfterDiePopup& Open() {
        World.Popups().ShowPopup(PopupTypes::AdsAfterDie);
        auto* popup = Offer();
        // An ASSERT returns without a value and so cannot be used in a function that returns a
        // reference.
        EXPECT_NE(popup, nullptr);
        // Subscribed after the popup is shown, so Closed counts just the closings of an offer
        // opened through here.
        popup->OnAdsPopupClosed.Subscribe([this] { ++Closed; });
        return *popup;
    }
    // Looked up afresh each time and null once the popup is gone, so it also serves as the check
    // that the offer has disappeared.
    AdsAfterDiePopup* Offer() { return dynamic_cast<AdsAfterDiePopup*>(World.Popups().GetPopup(PopupTypes::AdsAfterDie)); }
    std::string Seconds() {
        return Engine::UITesting::FindByPath(Offer()->Owner(), BattleUIContent::OFFER_SECONDS)->GetComponent<Engine::Text>()->Value;
    }
    float Fill() {
        return Engine::UITesting::FindByPath(Offer()->Owner(), BattleUIContent::OFFER_FILL)->GetComponent<Engine::Image>()->FillAmount;
    }
    // Plays the client's part by reporting the end of a view. The placement decides from the state
    // whether its completed event is raised.
    void Complete(Engine::AdsShowCompletionState state = Engine::AdsShowCompletionState::Completed) {
        Ads.Placement.OnShowCompleted(REWARDED, state);
    }

    ScriptedAds Ads;
    UIWorld World;
    int Closed = 0;
};

TEST_F(AdsAfterDiePopupTest, CountsItsFiveSecondsInRealTimeWhileTheGameIsStoppedAndClosesItselfOnce) {
    // At scale 0 game time stands still, so the countdown can only move if it reads unscaled time.
    Engine::Time::SetTimeScale(0);
    AdsAfterDiePopup& offer = Open();
    EXPECT_EQ(offer.Timer(), 5.0f);
    // After one frame about 4.98 seconds remain, yet the label reads 5; cutting to whole seconds
    // would show 4. One second later about 3.98 remain, shown as 4, with a fill of 3.98 / 5, close
    // to 0.8.
    World.Run(1.0f / 60.0f);
    EXPECT_EQ(Seconds(), "5") << "the full time at first";
    EXPECT_NEAR(Fill(), 1.0f, 0.01f);
    World.Run(1.0f);
    EXPECT_EQ(Seconds(), "4");
    EXPECT_NEAR(Fill(), 0.8f, 0.01f);
    World.Run(3.0f);
    EXPECT_EQ(Seconds(), "1");
    EXPECT_EQ(Closed, 0);
    // Brings the total to about 5.12 seconds, just past the limit.
    World.Run(1.1f);
    EXPECT_EQ(Closed, 1) << "lapsed about 5 real seconds after it opened";
    World.Run(2.0f);
    EXPECT_EQ(Closed, 1) << "raised once";
    EXPECT_EQ(Offer(), nullptr) << "gone after its closing";
}

TEST_F(AdsAfterDiePopupTest, TheWatchButtonShowsTheRewardedAdvertisementOnceOneHasLoaded) {
    Open();
    World.Run(0.3f);
    ASSERT_TRUE(Engine::UITesting::Click(Offer()->Owner(), BattleUIContent::OFFER_WATCH_BUTTON));
    // The early click neither reaches the client nor closes the offer, so the same button can be
    // tried again.
    EXPECT_TRUE(Ads.Client.Calls.empty()) << "nothing loaded yet: nothing shown";
    Ads.Placement.OnAdLoaded(REWARDED);
    ASSERT_TRUE(Engine::UITesting::Click(Offer()->Owner(), BattleUIContent::OFFER_WATCH_BUTTON));
    // Exactly one entry: the click made before loading was not queued to be carried out later.
    EXPECT_EQ(Ads.Client.Calls, (std::vector<std::string>{"show Rewarded_Android"}));
    EXPECT_TRUE(Offer()->IsCounting()) << "the offer counts on while the advertisement plays";
}

TEST_F(AdsAfterDiePopupTest, ACompletedViewClosesTheOfferWithoutItsClosedEvent) {
    Open();
    World.Run(1.0f);
    Complete();
    EXPECT_FALSE(Offer()->IsCounting());
    // About 4 seconds were left at the completion, so 6 more would have raised the closed event
    // had the countdown gone on.
    World.Run(6.0f);
    EXPECT_EQ(Closed, 0);
    EXPECT_EQ(Offer(), nullptr);
}

struct EndingCase {
    std::string Name;
    Engine::AdsShowCompletionState State;
};

class AdsAfterDieViewEnding : public AdsAfterDiePopupTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(AdsAfterDieViewEnding, AViewNotWatchedToItsEndLeavesTheOfferCounting) {
    Open();
    World.Run(1.0f);
    Complete(GetParam().State);
    EXPECT_TRUE(Offer()->IsCounting());
    // 1 + 4.5 seconds passes the limit of 5, while a countdown restarted by the ended view would
    // still have half a second left. So the event also shows that the time ran on.
    World.Run(4.5f);
    EXPECT_EQ(Closed, 1) << "it lapses as if nothing was shown";
}

// The two states other than a completed view; the names become the endings of the test names.
INSTANTIATE_TEST_SUITE_P(Endings, AdsAfterDieViewEnding,
                         ::testing::Values(EndingCase{"Skipped", Engine::AdsShowCompletionState::Skipped},
                                           EndingCase{"Unknown", Engine::AdsShowCompletionState::Unknown}),
                         [](const auto& info) { return info.param.Name; });

TEST_F(AdsAfterDiePopupTest, TheCloseButtonEndsTheOfferAndALaterCompletionNoLongerReachesIt) {
    Open();
    World.Run(0.5f);
    const std::size_t listeners = Ads.Placement.OnRewardedAdCompleted.Count();
    // The popup is the sole listener, so the zero after the click can only mean that it has
    // unsubscribed.
    ASSERT_EQ(listeners, 1u);
    ASSERT_TRUE(Engine::UITesting::Click(Offer()->Owner(), BattleUIContent::OFFER_CLOSE_BUTTON));
    EXPECT_EQ(Closed, 1);
    EXPECT_EQ(Ads.Placement.OnRewardedAdCompleted.Count(), 0u) << "it stopped listening before it closed";
    // Neither this late completion nor the roughly 4.5 seconds that were left may raise the closed
    // event again; it stays at the one from the button.
    Complete();
    World.Run(6.0f);
    EXPECT_EQ(Closed, 1);
}

} // namespace

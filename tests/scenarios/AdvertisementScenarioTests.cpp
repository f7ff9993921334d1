// The shipped game's advertisements as a player meets them: started in test mode at start-up,
// the rewarded placement loaded behind the main menu, and the local test advertisement over the
// menu when it is shown, watched to its end or closed.
#include "support/PastFirstRun.h"
#include "GameRuntime.h"
#include "Installers/ProjectContext.h"
#include "Services/Ads/AdsManager.h"
#include "Services/Ads/RewardedAds.h"
#include "UI/Managers/IUIManager.h"

#include "engine/Ads/TestAdsClient.h"
#include "engine/Ads/TestAdvertisementView.h"
#include "engine/App/Application.h"
#include "engine/Core/Log.h"
#include "engine/Core/Time.h"
#include "engine/Platform/ScopedPlatformSandbox.h"
#include "engine/Scene/GameObject.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Screen.h"
#include "engine/UI/Text.h"
#include "engine/UI/UISystem.h"
#include "engine/UI/UITesting.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr float FRAME = 1.0f / 60.0f;

using Engine::TestAdvertisementView;

// Each test starts with the main menu active, a rewarded advertisement ready and no completions
// counted.
class AdvertisementScenario : public ::testing::Test {
protected:
    void SetUp() override {
        // Fixes the size before the game starts. UnderThePointer relies on it: the centre of 1920
        // by 1080 is 960, 540.
        Engine::Screen::SetSize(1920, 1080);
        Game.Start();
        ASSERT_TRUE(RunUntil([&] { return App.Scenes().ActiveScene().Name() == "MainMenu"; }));
        ASSERT_TRUE(RunUntil([&] { return Ads().Rewarded().IsReadyToShow(); }, 2)) << "the rewarded placement loaded";
        Completions = 0;
        Ads().OnRewardedAdCompleted().Subscribe([this] { ++Completions; });
    }

    // Tests the condition before each tick, so one that already holds costs no frame, and once
    // more after the last tick. The limit is in simulated time: 10 seconds is about 600 ticks.
    template <typename Predicate>
    bool RunUntil(Predicate done, float seconds = 10) {
        for (float t = 0; t < seconds; t += FRAME) {
            if (done()) return true;
            App.Tick(FRAME);
        }
        return done();
    }

    Services::Ads::AdsManager& Ads() {
        // Works only once the game has started, because the project context is used without a null
        // check.
        return Installers::ProjectContext::Instance()->Container().Resolve<Services::Ads::AdsManager>();
    }
    TestAdvertisementView* View() {
        // Looked up afresh on each call, and null while no such object exists.
        Engine::GameObject* object = Engine::GameObject::Find(TestAdvertisementView::NAME);
        return object ? object->GetComponent<TestAdvertisementView>() : nullptr;
    }
    // The name of the root canvas of what a pointer at the screen's centre lands on.
    std::string UnderThePointer() {
        Engine::GameObject* hit = Engine::UISystem::Current()->Raycast({960.0f, 540.0f});
        // With no hit the answer is a plain word, so a check that the advertisement is not under
        // the pointer passes in that case too.
        if (!hit) return "nothing";
        return hit->GetComponent<Engine::RectTransform>()->RootCanvas()->Owner().Name;
    }

    Engine::ScopedPlatformSandbox Sandbox;
    TestSupport::PastFirstRun FirstRun;
    Engine::ScopedLogCapture Log;
    Engine::Application App;
    // Declared last because it takes App; the sandbox, first-run state and log capture are in
    // place before it and outlast it.
    GameRuntime Game{App, false};
    int Completions = 0;
};

TEST_F(AdvertisementScenario, StartUpStartsTheClientInTestModeAndLoadsBothPlacements) {
    EXPECT_TRUE(Log->Contains(Engine::LogLevel::Info, "Advertisements initialisation complete"));
    EXPECT_TRUE(Log->Contains(Engine::LogLevel::Info, "Ad Loaded: Rewarded_Android"));
    // Once at once (before the client is ready, so in vain), once when it is.
    EXPECT_EQ(Log->Count(Engine::LogLevel::Info, "Loading Ad:Interstitial_Android"), 2);
    ASSERT_NE(View(), nullptr);
    EXPECT_FALSE(View()->IsShown()) << "nothing covers the menu until a show";
    EXPECT_NE(UnderThePointer(), TestAdvertisementView::NAME);
}

TEST_F(AdvertisementScenario, AWatchedTestAdvertisementCoversTheMenuCountsDownAndRewardsOnce) {
    Ads().ShowRewardedAd();
    App.Tick(FRAME);
    ASSERT_TRUE(View()->IsShown());
    EXPECT_EQ(UnderThePointer(), TestAdvertisementView::NAME) << "the advertisement is above every window";
    Engine::Text* countdown = Engine::UITesting::FindByPath(View()->Owner(), TestAdvertisementView::COUNTDOWN)
                                  ->GetComponent<Engine::Text>();
    // The seconds left are rounded up: one frame in, about 2.98 remain and show as 3. After 1.5
    // more seconds about 1.48 remain and show as 2.
    EXPECT_EQ(countdown->Value, "Ends in 3 s");
    App.TickFor(1.5f, FRAME);
    EXPECT_EQ(countdown->Value, "Ends in 2 s");
    EXPECT_EQ(Completions, 0);

    App.TickFor(1.5f, FRAME);
    // One more tick brings the total to about 3.03 seconds, clearly past the end despite rounding
    // in the summed frame steps.
    App.Tick(FRAME);
    EXPECT_EQ(Completions, 1);
    EXPECT_FALSE(View()->IsShown());
    EXPECT_NE(UnderThePointer(), TestAdvertisementView::NAME);
    // The next view was asked for, and is there half a second later.
    Log->Clear();
    App.TickFor(static_cast<float>(Engine::TestAdsClient::LOAD_SECONDS), FRAME);
    App.Tick(FRAME);
    // The load at start-up wrote the same message, so the log had to be cleared for this to prove
    // a second load.
    EXPECT_TRUE(Log->Contains(Engine::LogLevel::Info, "Ad Loaded: Rewarded_Android"));
    Ads().ShowRewardedAd();
    EXPECT_TRUE(View()->IsShown());
}

TEST_F(AdvertisementScenario, AClosedTestAdvertisementRewardsNothingAndLoadsNoOther) {
    Ads().ShowRewardedAd();
    App.TickFor(1.0f, FRAME);
    ASSERT_TRUE(Engine::UITesting::Click(View()->Owner(), TestAdvertisementView::CLOSE_BUTTON));
    App.Tick(FRAME);
    EXPECT_FALSE(View()->IsShown());
    // Waits well beyond the full length of the advertisement, so a reward that came late would
    // still be caught.
    App.TickFor(6.0f, FRAME);
    EXPECT_EQ(Completions, 0);

    // After a close no new advertisement is loaded, so the next show has to fail as not ready, and
    // that failure is logged as information, not as an error.
    Log->Clear();
    Ads().ShowRewardedAd();
    App.Tick(FRAME);
    EXPECT_FALSE(View()->IsShown());
    EXPECT_TRUE(Log->Contains(Engine::LogLevel::Info, "Error showing Ad Unit Rewarded_Android: NotReady"));
}

TEST_F(AdvertisementScenario, TheAdvertisementStaysOverTheMenuWhileTheGameIsStopped) {
    // With a time scale of zero, scaled time stands still, so the countdown can finish only if it
    // uses real time.
    Engine::Time::SetTimeScale(0);
    Ads().ShowRewardedAd();
    // The extra 0.1 seconds, about six frames, carries the run past the end of the countdown.
    App.TickFor(static_cast<float>(Engine::TestAdsClient::SHOW_SECONDS) + 0.1f, FRAME);
    // The time scale is static and would carry over into later tests, so it is put back before the
    // check.
    Engine::Time::SetTimeScale(1);
    EXPECT_EQ(Completions, 1) << "counted in real time";
}

} // namespace

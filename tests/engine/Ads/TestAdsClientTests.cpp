// The test-mode advertisement client: when each answer arrives, what a show puts on the screen,
// and how it ends. Real time is a number the fixture moves with each frame.
#include "bench/AllocationCounter.h"
#include "engine/Ads/IAdsInitializationListener.h"
#include "engine/Ads/IAdsLoadListener.h"
#include "engine/Ads/IAdsShowListener.h"
#include "engine/Ads/TestAdsClient.h"
#include "engine/Ads/TestAdvertisementView.h"
#include "engine/App/Application.h"
#include "engine/Core/Log.h"
#include "engine/Core/Time.h"
#include "engine/Scene/GameObject.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Screen.h"
#include "engine/UI/Text.h"
#include "engine/UI/UISystem.h"
#include "engine/UI/UITesting.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// Twenty frames make one second, so every wait in the scripts is a multiple of 0.05 s.
constexpr float FRAME = 0.05f;

// Hears every answer, as one line each.
struct Recorder : IAdsInitializationListener, IAdsLoadListener, IAdsShowListener {
    // Kept in order of arrival, so comparing the list checks the order and number of answers as
    // well as their content.
    std::vector<std::string> Heard;

    void OnInitializationComplete() override { Heard.push_back("initialised"); }
    void OnInitializationFailed(AdsInitializationError error, std::string_view message) override {
        Heard.push_back("initialisation failed " + std::string(Name(error)) + ": " + std::string(message));
    }
    void OnAdLoaded(std::string_view id) override { Heard.push_back("loaded " + std::string(id)); }
    void OnAdFailedToLoad(std::string_view id, AdsLoadError error, std::string_view) override {
        Heard.push_back("load failed " + std::string(id) + " " + std::string(Name(error)));
    }
    void OnShowFailed(std::string_view id, AdsShowError error, std::string_view) override {
        Heard.push_back("show failed " + std::string(id) + " " + std::string(Name(error)));
    }
    void OnShowStarted(std::string_view id) override { Heard.push_back("started " + std::string(id)); }
    void OnShowClicked(std::string_view id) override { Heard.push_back("clicked " + std::string(id)); }
    void OnShowCompleted(std::string_view id, AdsShowCompletionState state) override {
        // The state is written as its number: the scripts expect 1 for a show watched to the end
        // and 0 for one that was closed.
        Heard.push_back("completed " + std::string(id) + " " + std::to_string(static_cast<int>(state)));
    }
};

// Runs a client inside a real application with a UI system, so that shows can be clicked and
// raycast like any other window. Each test gets a fresh client, clock and recorder.
class TestAdsClientTest : public ::testing::Test {
protected:
    TestAdsClientTest() {
        // Screen holds static state, so it is reset on both sides of a test to keep one test's
        // screen from reaching the next.
        Screen::Reset();
        App.AddSystem(Ui);
    }
    ~TestAdsClientTest() override {
        // Dropped by hand while everything it uses still exists. Left to the members' own order,
        // Heard would be destroyed before Client, because it is declared after it.
        Client.reset();
        App.RemoveSystem(Ui);
        Screen::Reset();
    }

    // One frame; real time moves with it.
    void Frame() {
        // The clock moves before the tick, so the client sees the new time within this frame.
        Realtime += FRAME;
        App.Tick(FRAME);
    }
    void Wait(double seconds) {
        // Runs whole frames until the time is covered: 0.45 takes 9 frames and 0.5 takes 10. The
        // small margin keeps a rounding error in the sum from adding a frame.
        for (double waited = 0; waited + 1e-9 < seconds; waited += FRAME) Frame();
    }
    TestAdvertisementView& View() { return *Client->View(); }
    GameObject* Part(std::string_view path) { return UITesting::FindByPath(View().Owner(), path); }

    // The steps of a script, one word each with an argument where it needs one:
    // "init", "init-live", "load A", "show A", "frame", "wait 0.5", "close", "tap".
    void Run(const std::vector<std::string>& script) {
        for (const std::string& line : script) {
            std::istringstream words(line);
            std::string step, argument;
            // A step of one word leaves `argument` empty. An unknown step records a failure and
            // the script goes on.
            words >> step >> argument;
            if (step == "init") Client->Initialize("game", true, Heard);
            else if (step == "init-live") Client->Initialize("game", false, Heard);
            else if (step == "load") Client->Load(argument, Heard);
            else if (step == "show") Client->Show(argument, Heard);
            else if (step == "frame") Frame();
            else if (step == "wait") Wait(std::stod(argument));
            else if (step == "close") EXPECT_TRUE(UITesting::Click(View().Owner(), TestAdvertisementView::CLOSE_BUTTON));
            else if (step == "tap") EXPECT_TRUE(UITesting::Click(View().Owner(), "Panel"));
            else ADD_FAILURE() << "unknown step " << line;
        }
    }

    Application App;
    UISystem Ui;
    // Starts at 100, so only differences in time can count: a countdown of 3 s measured from zero
    // would be over at once.
    double Realtime = 100;
    // The lambda reads Realtime anew at each call, which is how Frame moves the client's clock.
    std::unique_ptr<TestAdsClient> Client = std::make_unique<TestAdsClient>([this] { return Realtime; });
    Recorder Heard;
};

// One row of the script table. Heard is the complete expected list, so an answer too many fails
// the case just as a missing one does.
struct ScriptCase {
    std::string Name;
    std::vector<std::string> Script;
    std::vector<std::string> Heard;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name for the
// parameter.
void PrintTo(const ScriptCase& scriptCase, std::ostream* out) { *out << scriptCase.Name; }

class TestAdsClientScript : public TestAdsClientTest, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(TestAdsClientScript, AnswersAsScripted) {
    Run(GetParam().Script);
    EXPECT_EQ(Heard.Heard, GetParam().Heard);
}

// A ready client with placements A and B loaded, as every show case starts.
const std::vector<std::string> READY{"init", "frame", "load A", "load B", "wait 0.5"};

// Puts READY in front of the case's own steps. Both loads are asked for in the same frame, so its
// one wait of 0.5 s, 10 frames, brings them both.
std::vector<std::string> Ready(std::vector<std::string> then) {
    std::vector<std::string> script = READY;
    script.insert(script.end(), then.begin(), then.end());
    return script;
}

// The counterpart of Ready: the three answers READY causes, in the order they were asked for. A
// change to READY's steps has to be matched here.
std::vector<std::string> HeardReady(std::vector<std::string> then) {
    std::vector<std::string> heard{"initialised", "loaded A", "loaded B"};
    heard.insert(heard.end(), then.begin(), then.end());
    return heard;
}

// The waits stand on either side of each limit: 9 and 10 frames for a load, 59 and 60 for a show.
// A show's time counts from the call, since "wait 3" includes the frame that brings "started". A
// request is judged when it is made and answered later: "init", "load A", "frame" hears the
// initialisation complete and still gets NotInitialized. The case names are sentences, which
// GoogleTest does not take as test names, so they go through CaseName.
INSTANTIATE_TEST_SUITE_P(
    Callbacks, TestAdsClientScript,
    ::testing::Values(
        ScriptCase{"an initialisation completes a frame later", {"init", "frame"}, {"initialised"}},
        ScriptCase{"without test mode the initialisation fails with the reason",
                   {"init-live", "frame"},
                   {"initialisation failed Unavailable: " + std::string(TestAdsClient::NO_NETWORK_REASON)}},
        ScriptCase{"a load before the initialisation completed fails", {"init", "load A", "frame"},
                   {"initialised", "load failed A NotInitialized"}},
        ScriptCase{"a load is not there before its delay", {"init", "frame", "load A", "wait 0.45"}, {"initialised"}},
        ScriptCase{"a load arrives after its delay", {"init", "frame", "load A", "wait 0.5"}, {"initialised", "loaded A"}},
        ScriptCase{"a show before the initialisation fails", {"show A", "frame"}, {"show failed A NotInitialized"}},
        ScriptCase{"a show before a load fails", {"init", "frame", "show A", "frame"},
                   {"initialised", "show failed A NotReady"}},
        ScriptCase{"a show of a load still on its way fails", {"init", "frame", "load A", "show A", "frame"},
                   {"initialised", "show failed A NotReady"}},
        ScriptCase{"a show starts a frame later", Ready({"show A", "frame"}), HeardReady({"started A"})},
        ScriptCase{"a show while one plays fails", Ready({"show A", "show B", "frame"}),
                   HeardReady({"started A", "show failed B AlreadyShowing"})},
        ScriptCase{"a show has not completed before its countdown ran out", Ready({"show A", "wait 2.95"}),
                   HeardReady({"started A"})},
        ScriptCase{"a show watched to the end completes", Ready({"show A", "wait 3"}),
                   HeardReady({"started A", "completed A 1"})},
        ScriptCase{"a show closed is skipped", Ready({"show A", "wait 1", "close", "frame"}),
                   HeardReady({"started A", "completed A 0"})},
        ScriptCase{"closed in the frame it began it starts before it is skipped", Ready({"show A", "close", "frame"}),
                   HeardReady({"started A", "completed A 0"})},
        ScriptCase{"a tap on the advertisement is a click", Ready({"show A", "frame", "tap", "frame"}),
                   HeardReady({"started A", "clicked A"})},
        ScriptCase{"a load serves one show", Ready({"show A", "close", "frame", "show A", "frame"}),
                   HeardReady({"started A", "completed A 0", "show failed A NotReady"})},
        ScriptCase{"a new load serves the next show", Ready({"show A", "wait 5", "load A", "wait 0.5", "show A", "frame"}),
                   HeardReady({"started A", "completed A 1", "loaded A", "started A"})},
        ScriptCase{"after one ends the other placement shows", Ready({"show A", "close", "frame", "show B", "frame"}),
                   HeardReady({"started A", "completed A 0", "started B"})}),
    [](const auto& info) { return TestSupport::CaseName(info.index, info.param.Name); });

// Adds to the scripted case, which checks only what the listener hears: the reason must also reach
// the log as a warning, and the client must stay uninitialised.
TEST_F(TestAdsClientTest, WithoutTestModeTheReasonIsLogged) {
    ScopedLogCapture log;
    Run({"init-live", "frame"});
    EXPECT_TRUE(log->Contains(LogLevel::Warning, TestAdsClient::NO_NETWORK_REASON));
    EXPECT_FALSE(Client->IsInitialized());
}

TEST_F(TestAdsClientTest, ATestModeInitialisationCompletesAndLogsNothing) {
    ScopedLogCapture log;
    Run({"init"});
    // Checked before any frame has run, as the answer is due only on the next one.
    EXPECT_FALSE(Client->IsInitialized()) << "not inside the call";
    Run({"frame"});
    EXPECT_TRUE(Client->IsInitialized());
    EXPECT_TRUE(log->Entries.empty());
}

TEST_F(TestAdsClientTest, NothingIsAnsweredInsideTheCallThatAsked) {
    Run(READY);
    // Leaves out the answers of the preparation, so that only those to the four calls below are
    // counted.
    Heard.Heard.clear();
    Client->Initialize("game", false, Heard);
    Client->Load("A", Heard);
    Client->Show("B", Heard);
    Client->Show("C", Heard);
    EXPECT_TRUE(Heard.Heard.empty());
    Frame();
    // Four calls but three answers after one frame: the load needs 0.5 s and is still on its way.
    // B is loaded and starts, while C is refused because B is already showing.
    EXPECT_EQ(Heard.Heard.size(), 3u);
}

// Uses raycasts to show who would receive a click before, during and after a show, with a window
// of the game lying underneath.
TEST_F(TestAdsClientTest, TheAdvertisementCoversEveryWindowUntilItEnds) {
    // A window of the game's, under the pointer at the screen's centre.
    RectTransform& window = RectTransform::Create("Window");
    window.Owner().AddComponent<Canvas>().SortOrder = 10;
    RectTransform& button = RectTransform::Create("Button", &window.Owner().GetTransform());
    // Fills the window, so that the point at the screen's centre is sure to hit the button.
    button.Stretch();
    button.Owner().AddComponent<Image>();
    const glm::vec2 centre{Screen::Width() / 2.0f, Screen::Height() / 2.0f};
    Run(READY);
    ASSERT_FALSE(View().IsShown());
    // The view already exists here but is hidden, and must not catch the pointer.
    EXPECT_EQ(Ui.Raycast(centre), &button.Owner());

    Run({"show A"});
    EXPECT_TRUE(Client->IsShowing());
    EXPECT_TRUE(View().IsShown());
    GameObject* hit = Ui.Raycast(centre);
    ASSERT_NE(hit, nullptr);
    // The centre may hit one of several parts of the advertisement, so the test asks for the name
    // of the root canvas above whatever was hit.
    EXPECT_EQ(hit->GetComponent<RectTransform>()->RootCanvas()->Owner().Name, TestAdvertisementView::NAME);
    // A point near the corner lies outside the panel and must still be covered, or clicks would
    // get through to the game around it.
    EXPECT_EQ(Ui.Raycast({5.0f, 5.0f})->Name, "Backdrop");
    // Marked as a test.
    EXPECT_EQ(Part(TestAdvertisementView::TEST_BADGE)->GetComponentInChildren<Text>()->Value, "TEST");

    // The frame lets the close take full effect before the window below is expected to be
    // reachable again.
    Run({"close", "frame"});
    EXPECT_FALSE(Client->IsShowing());
    EXPECT_FALSE(View().IsShown());
    EXPECT_EQ(Ui.Raycast(centre), &button.Owner());
}

TEST_F(TestAdsClientTest, TheCountdownReadsTheWholeSecondsLeftAndItsBarEmpties) {
    Run(Ready({"show A"}));
    Text& countdown = *Part(TestAdvertisementView::COUNTDOWN)->GetComponent<Text>();
    Image& fill = *Part("Panel/Bar/Fill")->GetComponent<Image>();
    // The first reading is taken with no frame run since the show, so the text has to be right as
    // soon as the call returns.
    std::vector<std::string> read{countdown.Value};
    for (int second = 0; second < 2; ++second) {
        // FRAME as a float is slightly more than 0.05, so after 20 frames a little under 2 s are
        // left. The text must still read 2, which rounding down would break.
        Wait(1);
        read.push_back(countdown.Value);
    }
    EXPECT_EQ(read, (std::vector<std::string>{"Ends in 3 s", "Ends in 2 s", "Ends in 1 s"}));
    // One of three seconds is left, so a third of the bar remains; the tolerance allows for the
    // float steps.
    EXPECT_NEAR(fill.FillAmount, 1.0f / 3.0f, 1e-4f);
    EXPECT_NEAR(Client->SecondsLeft(), 1.0, 1e-6);
}

TEST_F(TestAdsClientTest, TheDefaultRealTimeIsTheLoopsUnscaledTimeAndRunsWhileTheGameIsStopped) {
    // Built without a clock, so the fixture's Realtime plays no part and App.Tick alone has to
    // move the time.
    Client = std::make_unique<TestAdsClient>();
    Client->Initialize("game", true, Heard);
    App.Tick(FRAME);
    Client->Load("A", Heard);
    // Stopped before the load's delay begins to run, so both the load and the whole show have to
    // finish without any scaled time passing.
    Time::SetTimeScale(0);
    App.TickFor(0.5f, FRAME);
    Client->Show("A", Heard);
    App.TickFor(TestAdsClient::SHOW_SECONDS, FRAME);
    // The time scale is static and would outlast this test, so it is put back.
    Time::SetTimeScale(1);
    EXPECT_EQ(Heard.Heard, (std::vector<std::string>{"initialised", "loaded A", "started A", "completed A 1"}));
}

TEST_F(TestAdsClientTest, AClientDestroyedMidShowTakesItsViewAndAnswersNothingMore) {
    Run(Ready({"show A", "frame"}));
    // Taken while the client exists, because View() cannot be called after the reset. The
    // reference turns false once the object is destroyed.
    ObjectRef<GameObject> view = View().Owner();
    Heard.Heard.clear();
    Client.reset();
    // A frame passes before the check, so the view need not be gone the moment the client's
    // destructor returns.
    Frame();
    EXPECT_FALSE(view);
    // Waits out a whole show, so that a completion still pending would be heard.
    Wait(TestAdsClient::SHOW_SECONDS);
    EXPECT_TRUE(Heard.Heard.empty());
}

TEST_F(TestAdsClientTest, TheViewSurvivesASceneSwitch) {
    // No script is run: the view is there as soon as the client is, and it belongs to the
    // persistent scene from the start.
    EXPECT_EQ(&View().Owner().GetScene(), &App.Scenes().PersistentScene());
}

TEST_F(TestAdsClientTest, AFrameOfAPlayingAdvertisementAllocatesNothing) {
    Run(Ready({"show A", "frame"}));
    // Into the next whole second, so that the frames counted rewrite no text.
    Wait(0.1);
    // Counting starts 0.15 s into the show and ends at 0.65 s, with 2.85 down to 2.35 s left, so
    // no whole second is crossed. The setup before this line may allocate freely.
    AllocationCounter::Scope count;
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(count.Count(), 0) << "heap allocations in 10 frames of a playing advertisement";
}

} // namespace

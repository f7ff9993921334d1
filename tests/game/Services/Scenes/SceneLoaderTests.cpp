/*
 * Drives the scene loader through real scene switches, one frame at a time, with audio, screens
 * and popups recorded. LoadScene starts the music, logs, and opens the Loading popup if asked, all
 * before it returns. Progress then grows with game time in later frames; at ninety percent the
 * screen is requested, and the new scene becomes active one frame later. Both registered scenes
 * hold a probe that notes whether the request came before its objects woke. The tests reach these
 * moments by stepping frames until a condition holds.
 */
#include "Services/Scenes/SceneLoader.h"

#include "game/Services/RecordingUIManager.h"
#include "game/UI/UIWorld.h"

#include "Services/Coroutines/CoroutineServices.h"

#include "engine/App/Application.h"
#include "engine/Core/Log.h"
#include "engine/Core/Time.h"
#include "engine/Scene/GameObject.h"
#include "engine/Scene/Scene.h"
#include "engine/Tween/TweenSystem.h"
#include "support/JoinedSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Services::Scenes::SceneType;
using UI::Popups::PopupTypes;
using UI::Screens::ScreenTypes;

constexpr float FRAME = 1.0f / 60.0f;

// Notes, as the new scene's objects wake and start, whether the requested screen was asked for.
class StartProbe : public Engine::Component {
public:
    // Keeps references to the fixture's recorder and numbers, so the results outlast the scene
    // that holds the probe.
    StartProbe(ServiceTests::RecordingScreens& screens, int& awakeSawScreen, int& startSawScreen)
        : _screens(screens), _awakeSawScreen(awakeSawScreen), _startSawScreen(startSawScreen) {}

protected:
    void Awake() override { _awakeSawScreen = _screens.Requests.empty() ? 0 : 1; }
    void Start() override { _startSawScreen = _screens.Requests.empty() ? 0 : 1; }

private:
    ServiceTests::RecordingScreens& _screens;
    int& _awakeSawScreen;
    int& _startSawScreen;
};

class SceneLoaderTest : public ::testing::Test {
protected:
    SceneLoaderTest() {
        for (const char* name : {"MainMenu", "GamePlay"}) {
            App.Scenes().Register(name, [this](Engine::Scene& scene) {
                scene.CreateObject("Probe").AddComponent<StartProbe>(Ui.Screens, AwakeSawScreen, StartSawScreen);
            });
        }
        // The object carries the coroutines that the loader runs on, so it has to survive the
        // scene switch they bring about.
        Engine::GameObject::DontDestroyOnLoad(RunnerObject);
        // A settled first frame, as every switch starts from one.
        App.Tick(FRAME);
    }

    // The time scale is global; a test that stops the game would otherwise leave it stopped for
    // the next.
    ~SceneLoaderTest() override { Engine::Time::SetTimeScale(1); }

    // Steps frames of `dt` until `done`; false when `seconds` of frames pass first.
    bool RunUntil(const std::function<bool()>& done, float dt = FRAME, float seconds = 5) {
        // Counts the frame time passed in, not game time, so the loop also ends while the time
        // scale is 0.
        for (float elapsed = 0; elapsed < seconds; elapsed += dt) {
            if (done()) return true;
            App.Tick(dt);
        }
        // The last tick may have met the condition after the check at the top of the loop.
        return done();
    }

    bool Active(const std::string& name) { return App.Scenes().ActiveScene().Name() == name; }

    // The recorders and the two numbers stand above App so that they outlive it, since probes in
    // its scenes refer to them. Loader comes last because it is built from Audio, Ui and Runner.
    UITests::FakeAudioManager Audio;
    ServiceTests::RecordingUIManager Ui;
    // -1 means that no probe has run yet; a probe writes 0 or 1.
    int AwakeSawScreen = -1;
    int StartSawScreen = -1;
    Engine::ScopedLogCapture Log;
    Engine::Application App;
    TestSupport::Joined<Engine::TweenSystem> Tweens{App};
    Engine::GameObject& RunnerObject = Engine::GameObject::Create("ProjectContext");
    Services::Coroutines::CoroutineServices& Runner = RunnerObject.AddComponent<Services::Coroutines::CoroutineServices>();
    Services::Scenes::SceneLoader Loader{Audio, Ui, Runner};
};

TEST_F(SceneLoaderTest, MenuSwitchWithLoadingOpensThePopupStartsTheMusicAndShowsTheMenuOnceAtNinetyPercent) {
    const long start = Engine::Time::FrameCount();
    Loader.LoadScene(SceneType::MainMenu, ScreenTypes::MainMenu, true);

    // No frame has run since the call, so everything checked up to the first TickFor was done
    // inside LoadScene.
    EXPECT_EQ(Ui.Popups.Shown, std::vector<PopupTypes>{PopupTypes::Loading});
    ASSERT_NE(Ui.Popups.Loading(), nullptr);
    EXPECT_FLOAT_EQ(Ui.Popups.LoadingBar(), 0.0f);
    EXPECT_EQ(Audio.Played, std::vector<std::string>{"Music/Menu1"});
    EXPECT_TRUE(Log->Contains(Engine::LogLevel::Info, "MainMenu scene loaded"));
    EXPECT_EQ(Loader.SceneType(), SceneType::MainMenu);
    EXPECT_TRUE(Ui.Screens.Requests.empty());

    // Halfway through the load the bar is moving: each frame's value restarts its eased chase,
    // so it creeps behind the shown progress rather than keeping up with it.
    App.TickFor(0.45f, FRAME);
    EXPECT_GT(Ui.Popups.LoadingBar(), 0.005f);
    EXPECT_LT(Ui.Popups.LoadingBar(), 0.45f);

    ASSERT_TRUE(RunUntil([&] { return Active("MainMenu"); }));
    const long activated = Engine::Time::FrameCount();
    // Lets the bar's animation finish, and gives a wrong second screen request time to show up.
    App.TickFor(1.0f, FRAME);

    ASSERT_EQ(Ui.Screens.Requests.size(), 1u);
    EXPECT_EQ(Ui.Screens.Requests[0].Type, ScreenTypes::MainMenu);
    EXPECT_FALSE(Ui.Screens.Requests[0].IsPrevious);
    // The shown progress grows by one frame's time per frame: 0.9 s is 54 frames at 60 fps.
    const long framesToScreen = Ui.Screens.Requests[0].Frame - start;
    EXPECT_GE(framesToScreen, 54);
    EXPECT_LE(framesToScreen, 55);
    // The screen is requested during one frame, and the scene is found active after the next.
    EXPECT_EQ(activated, Ui.Screens.Requests[0].Frame + 1);
    // The loader leaves the popup open, its bar full.
    EXPECT_TRUE(Ui.Popups.Hidden.empty());
    EXPECT_FLOAT_EQ(Ui.Popups.LoadingBar(), 1.0f);
}

TEST_F(SceneLoaderTest, TheScreenComesAfterAtLeastNineTenthsOfASecondOfGameTimeAtAnyFrameRate) {
    for (float dt : {1.0f / 60.0f, 1.0f / 30.0f, 0.05f, 0.25f}) {
        SCOPED_TRACE(dt);
        Ui.Screens.Requests.clear();
        // One frame at the new rate comes first, so that the frame time in force when the load
        // starts is not left over from the previous pass.
        App.Tick(dt);
        const double start = Engine::Time::TimeSinceStart();
        Loader.LoadScene(SceneType::GamePlay, ScreenTypes::Battle, false);
        ASSERT_TRUE(RunUntil([&] { return !Ui.Screens.Requests.empty(); }, dt));
        const double waited = Engine::Time::TimeSinceStart() - start;
        // The wait ends on a whole frame, so it may overshoot by up to one. At 0.25 s a frame,
        // four frames give 1.0 s, between 0.9 and 1.15. The 1e-4 absorbs rounding in the sums.
        EXPECT_GE(waited, 0.9 - 1e-4);
        EXPECT_LE(waited, 0.9 + dt + 1e-4);
        ASSERT_TRUE(RunUntil([&] { return Active("GamePlay"); }, dt, 2 * dt));
    }
}

struct SwitchCase {
    const char* Name;
    SceneType Scene;
    ScreenTypes Screen;
    bool IsLoading;
    const char* Music;
    const char* Logged;
};

// GoogleTest uses this to print the parameter, so a failure shows the case's name and not its raw
// bytes.
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.Name; }

class SceneLoaderCases : public SceneLoaderTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SceneLoaderCases, SwitchesWithTheRightMusicScreenAndPopup) {
    const SwitchCase& c = GetParam();
    // A Loading popup already open, as start-up leaves one, standing somewhere along its bar.
    Ui.Popups.ShowPopup(PopupTypes::Loading);
    // 0.4 is a mark that a driven bar would not keep: a switch with loading ends at 1, one without
    // leaves 0.4 in place.
    Ui.Popups.LoadingFill().FillAmount = 0.4f;
    // Drops what the set-up above recorded, so that only the loader's own calls are counted.
    Ui.Popups.Shown.clear();
    Ui.Popups.Queries = 0;

    Loader.LoadScene(c.Scene, c.Screen, c.IsLoading);
    ASSERT_TRUE(RunUntil([&] { return Active(Services::Scenes::SceneTypeName(c.Scene)); }));
    App.TickFor(1.0f, FRAME);

    EXPECT_EQ(Loader.SceneType(), c.Scene);
    EXPECT_EQ(Audio.Played, std::vector<std::string>{c.Music});
    EXPECT_TRUE(Log->Contains(Engine::LogLevel::Info, c.Logged));
    // Intro stands for no screen at all: the scene still becomes active, but nothing is requested.
    if (c.Screen == ScreenTypes::Intro) {
        EXPECT_TRUE(Ui.Screens.Requests.empty());
    } else {
        ASSERT_EQ(Ui.Screens.Requests.size(), 1u);
        EXPECT_EQ(Ui.Screens.Requests[0].Type, c.Screen);
    }
    if (c.IsLoading) {
        EXPECT_EQ(Ui.Popups.Shown, std::vector<PopupTypes>{PopupTypes::Loading});
        EXPECT_FLOAT_EQ(Ui.Popups.LoadingBar(), 1.0f);
    } else {
        // Neither opened nor driven: the open popup's bar stays where it was.
        EXPECT_TRUE(Ui.Popups.Shown.empty());
        // The loader does not even look the popup up when loading was not asked for.
        EXPECT_EQ(Ui.Popups.Queries, 0);
        EXPECT_FLOAT_EQ(Ui.Popups.LoadingBar(), 0.4f);
    }
    EXPECT_TRUE(Ui.Popups.Hidden.empty());
}

// Each case's name becomes part of its test's name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Switches, SceneLoaderCases,
    ::testing::Values(
        SwitchCase{"BattleWithoutLoading", SceneType::GamePlay, ScreenTypes::Battle, false, "Music/GamePlay1", "GamePlay scene loaded"},
        SwitchCase{"MenuWithoutLoading", SceneType::MainMenu, ScreenTypes::MainMenu, false, "Music/Menu1", "MainMenu scene loaded"},
        SwitchCase{"BattleWithLoading", SceneType::GamePlay, ScreenTypes::Battle, true, "Music/GamePlay1", "GamePlay scene loaded"},
        SwitchCase{"IntroShowsNoScreen", SceneType::MainMenu, ScreenTypes::Intro, true, "Music/Menu1", "MainMenu scene loaded"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SceneLoaderTest, ASwitchWithoutLoadingLeavesThePopupOfAnEarlierSwitchAlone) {
    Loader.LoadScene(SceneType::MainMenu, ScreenTypes::MainMenu, true);
    ASSERT_TRUE(RunUntil([&] { return Active("MainMenu"); }));
    // Lets the first switch's bar animation run out; one still running would move the bar after it
    // is set to 0.4.
    App.TickFor(1.0f, FRAME);
    // Still open (nothing in this menu closes it), and standing somewhere along its bar.
    Ui.Popups.LoadingFill().FillAmount = 0.4f;

    Loader.LoadScene(SceneType::GamePlay, ScreenTypes::Battle, false);
    ASSERT_TRUE(RunUntil([&] { return Active("GamePlay"); }));
    App.TickFor(1.0f, FRAME);
    EXPECT_FLOAT_EQ(Ui.Popups.LoadingBar(), 0.4f);
}

TEST_F(SceneLoaderTest, ALoadStartedWhileTheGameIsStoppedWaitsForTheTimeScale) {
    Engine::Time::SetTimeScale(0);
    Loader.LoadScene(SceneType::GamePlay, ScreenTypes::Battle, true);
    // Three seconds of frames is well over the 0.9 s a load takes, so a loader that counted real
    // time would have finished here.
    App.TickFor(3.0f, FRAME);
    EXPECT_TRUE(Ui.Screens.Requests.empty());
    EXPECT_FALSE(Active("GamePlay"));

    Engine::Time::SetTimeScale(1);
    const long resumed = Engine::Time::FrameCount();
    ASSERT_TRUE(RunUntil([&] { return Active("GamePlay"); }));
    ASSERT_EQ(Ui.Screens.Requests.size(), 1u);
    // The frames spent while stopped count for nothing: the full 54 frames, 0.9 s at 60 fps, still
    // have to pass after the game resumes.
    EXPECT_GE(Ui.Screens.Requests[0].Frame - resumed, 54);
}

TEST_F(SceneLoaderTest, TheRequestedScreenExistsBeforeAnyObjectOfTheNewSceneWakes) {
    Loader.LoadScene(SceneType::GamePlay, ScreenTypes::Battle, false);
    // Start runs after Awake, so once this number has changed both of them are set.
    ASSERT_TRUE(RunUntil([&] { return StartSawScreen != -1; }));
    EXPECT_EQ(AwakeSawScreen, 1);
    EXPECT_EQ(StartSawScreen, 1);
}

} // namespace

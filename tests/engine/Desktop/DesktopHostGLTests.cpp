/*
 * Tests the desktop host from its command line to the pixels it draws. Window tests open a real
 * host on SDL's offscreen driver, queue SDL events or build a small scene, and let Run carry them
 * through the application's frames. They then read the engine's input state, the UI's reactions or
 * a saved screenshot. A manual clock replaces sleeping, so frame times are exact numbers. Input
 * and time are static engine state, so tests that use the input reset it before and after. Where
 * no window can be opened the test is skipped.
 */
#include "engine/App/Application.h"
#include "engine/Core/ApplicationInfo.h"
#include "engine/Desktop/DesktopHost.h"
#include "engine/Core/Log.h"
#include "engine/Core/Time.h"
#include "engine/Render/Camera.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Scene/GameObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Image.h"
#include "engine/UI/InputField.h"
#include "engine/UI/Joystick.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UISystem.h"
#include "support/PixelChecks.h"
#include "support/ProgramRunner.h"
#include "support/ScopedEnvironment.h"
#include "support/SdlEvents.h"
#include "support/TemporaryFolder.h"

#include <SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

using namespace Engine;
using TestSupport::ColourNear;

namespace {

// Qualified: the engine has a `Key` of its own.
namespace SdlEvents = TestSupport::SdlEvents;

TEST(DesktopCommandLineTest, ReadsTheTestHooks) {
    // The list holds the options alone, without the program's name in front.
    const DesktopCommandLine line = DesktopHost::ParseCommandLine(
        {"--screenshot", "out/shot.png", "--quit-after-frames", "12", "--quit-after-seconds", "2.5", "--content", "copy"});
    EXPECT_TRUE(line.Error.empty()) << line.Error;
    EXPECT_FALSE(line.ShowHelp);
    EXPECT_EQ(line.Options.ScreenshotPath, std::filesystem::path("out/shot.png"));
    EXPECT_EQ(line.Options.QuitAfterFrames, 12);
    EXPECT_EQ(line.Options.QuitAfterSeconds, 2.5);
    EXPECT_EQ(line.Options.ContentFolder, std::filesystem::path("copy"));

    const DesktopCommandLine none = DesktopHost::ParseCommandLine(std::vector<std::string_view>{});
    EXPECT_TRUE(none.Error.empty());
    // The options are std::optional, so this asks whether a value is present, not whether it is
    // zero or empty.
    EXPECT_FALSE(none.Options.ScreenshotPath || none.Options.QuitAfterFrames || none.Options.QuitAfterSeconds ||
                 none.Options.ContentFolder);
    EXPECT_TRUE(DesktopHost::ParseCommandLine({"--help"}).ShowHelp);
}

TEST(DesktopCommandLineTest, RefusesWhatItDoesNotKnow) {
    struct Case {
        std::vector<std::string_view> Arguments;
        const char* Error;
    };
    // Covers an unknown option, a missing or empty value, and numbers out of range. "3x" starts
    // with a valid number but has a rest, and "inf" is above 0 without being a usable time.
    const std::vector<Case> cases{
        {{"--fullscreen"}, "Unknown option: --fullscreen"},
        {{"--screenshot"}, "--screenshot needs a value"},
        {{"--screenshot", ""}, "--screenshot needs a file path"},
        {{"--content"}, "--content needs a value"},
        {{"--content", ""}, "--content needs a folder"},
        {{"--quit-after-frames", "0"}, "--quit-after-frames needs a whole number of at least 1"},
        {{"--quit-after-frames", "3x"}, "--quit-after-frames needs a whole number of at least 1"},
        {{"--quit-after-seconds", "-1"}, "--quit-after-seconds needs a number of seconds above 0"},
        {{"--quit-after-seconds", "inf"}, "--quit-after-seconds needs a number of seconds above 0"},
        {{"--quit-after-seconds", "soon"}, "--quit-after-seconds needs a number of seconds above 0"},
    };
    for (const Case& c : cases) EXPECT_EQ(DesktopHost::ParseCommandLine(c.Arguments).Error, c.Error);
}

TEST(DesktopCommandLineTest, HelpNamesEveryOptionAndTheOffscreenDriver) {
    const std::string help = DesktopHost::HelpText("spellway");
    for (const char* text : {"Usage: spellway", "--screenshot PATH", "--quit-after-frames N", "--quit-after-seconds S",
                             "--content DIR", "--help", "SDL_VIDEODRIVER=offscreen"}) {
        EXPECT_NE(help.find(text), std::string::npos) << text;
    }
    DesktopCommandLine helpLine;
    helpLine.ShowHelp = true;
    testing::internal::CaptureStdout();
    // HandleHelpAndErrors returns the exit code to leave with. Help goes to standard output and
    // counts as success, an error goes to the error stream, and an empty optional tells the caller
    // to go on and start the game.
    EXPECT_EQ(DesktopHost::HandleHelpAndErrors(helpLine, "spellway"), DesktopHost::EXIT_CODE_OK);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), help);

    DesktopCommandLine wrong;
    wrong.Error = "Unknown option: -x";
    testing::internal::CaptureStderr();
    EXPECT_EQ(DesktopHost::HandleHelpAndErrors(wrong, "spellway"), DesktopHost::EXIT_CODE_USAGE);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Unknown option: -x"), std::string::npos);
    EXPECT_EQ(DesktopHost::HandleHelpAndErrors(DesktopCommandLine{}, "spellway"), std::nullopt);
}

// Does something in the draw phase of each frame.
struct DrawHook : IFrameSystem {
    std::function<void()> Action;
    int Draws = 0;
    void OnDraw() override {
        ++Draws;
        // Tests that just count draws leave the action empty, and calling an empty std::function
        // would throw.
        if (Action) Action();
    }
};

class DesktopHostTest : public ::testing::Test {
protected:
    void Open(DesktopOptions options) {
        // Has to come before the host opens, because SDL reads the driver's name when its video
        // part starts.
        Environment.Set("SDL_VIDEODRIVER", "offscreen");
        Host = std::make_unique<DesktopHost>(std::move(options));
        // The skip returns from this helper alone, not from the test that called it. That is why
        // tests check IsSkipped right after Open, before they use the window.
        if (!Host->Open()) GTEST_SKIP() << "no window here";
        // Paced frames jump on this clock instead of sleeping: no test here waits on the machine.
        Host->SetClock(&Clock);
        App.AddSystem(Hook);
    }

    // Also runs after a skip, when the hook was never added to the application.
    void TearDown() override { App.RemoveSystem(Hook); }

    // Queues the events as the window would receive them and runs one frame, which pumps them.
    // @warning Only with a `QuitAfterFrames` of 1: every run after the first is one frame.
    void RunFrameWith(std::initializer_list<SDL_Event> events) {
        // SDL copies the event into its queue, so passing the address of the loop's variable is
        // enough.
        for (SDL_Event event : events) SDL_PushEvent(&event);
        Host->Run(App);
    }

    // Members are destroyed from the bottom up: the host goes before the clock it points to, and
    // the hook, application, folder and environment follow.
    TestSupport::ScopedEnvironment Environment;
    TestSupport::TemporaryFolder Folder;
    Application App;
    DrawHook Hook;
    ManualClock Clock;
    std::unique_ptr<DesktopHost> Host;
};

TEST_F(DesktopHostTest, NamesTheInstalledGameInItsWindowAndHelp) {
    // The installed information is shared by the whole process, so the original is kept and put
    // back before the expectations run.
    const ApplicationInfo game = ApplicationInfo::Current();
    ApplicationInfo other = game;
    other.Title = "Another Game";
    ApplicationInfo::Install(other);
    Open({});
    const std::string help = DesktopHost::HelpText("another");
    const bool opened = !IsSkipped();
    // A skipped Open leaves no window to ask for its title, but the help text is still checked.
    const std::string title = opened ? SDL_GetWindowTitle(Host->GetWindow().Handle()) : "";
    ApplicationInfo::Install(game);
    EXPECT_NE(help.find("Starts Another Game in a window"), std::string::npos) << help;
    if (opened) {
        EXPECT_EQ(title, "Another Game");
    }
}

TEST_F(DesktopHostTest, RunsTheGivenFramesAndScreenshotsTheLast) {
    DesktopOptions options;
    // The host's count, the draws and the engine's frame count must all come to 3, and the picture
    // is taken from the last frame.
    options.QuitAfterFrames = 3;
    options.ScreenshotPath = Folder / "last.png";
    Open(options);
    if (IsSkipped()) return;
    Host->ClearColour = {0.0f, 0.5f, 0.25f, 1};

    EXPECT_EQ(Host->Run(App), DesktopHost::EXIT_CODE_OK);
    EXPECT_EQ(Host->FramesRun(), 3);
    EXPECT_EQ(Hook.Draws, 3);
    EXPECT_EQ(Time::FrameCount(), 3);
    const auto shot = TestSupport::ProgramRunner::LoadPng(Folder / "last.png");
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->Size(), glm::ivec2(1280, 720));
    // Samples the middle of the 1280x720 picture. One step of tolerance covers rounding: a green
    // of 0.5 is 127.5 out of 255.
    EXPECT_TRUE(ColourNear(shot->Pixel(640, 360), Bitmap::ToBytes(Host->ClearColour), 1));
}

TEST_F(DesktopHostTest, StopsWhenTheApplicationQuitsOrTheWindowCloses) {
    Open({});
    if (IsSkipped()) return;
    Hook.Action = [this] {
        // No frame or time limit is set, so this call is what ends the run; frame 2 still
        // completes and is counted.
        if (Time::FrameCount() == 2) App.Quit();
    };
    EXPECT_EQ(Host->Run(App), DesktopHost::EXIT_CODE_OK);
    EXPECT_EQ(Host->FramesRun(), 2);

    // A close comes as a quit event; the frame that reads it is still drawn.
    DesktopHost second;
    ASSERT_TRUE(second.Open());
    second.SetClock(&Clock);
    // Without the action, the queued quit event is what ends the second run.
    Hook.Action = nullptr;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Queued before Run, so the first frame already reads it and the count stays at 1.
    SDL_PushEvent(&quit);
    EXPECT_EQ(second.Run(App), DesktopHost::EXIT_CODE_OK);
    EXPECT_EQ(second.FramesRun(), 1);
}

TEST_F(DesktopHostTest, PacesFramesToTheTargetRateWithMeasuredCappedSteps) {
    DesktopOptions options;
    options.QuitAfterSeconds = 0.5;
    Open(options);
    if (IsSkipped()) return;
    std::vector<float> steps;
    std::vector<double> startedAt;
    Hook.Action = [&] {
        // Notes both the step the game was told and the clock's own time, because the two part
        // ways when a frame is late.
        steps.push_back(Time::UnscaledDeltaTime());
        startedAt.push_back(Clock.RealtimeSeconds());
        // The fourth frame stalls for 0.3 s: the next one starts at once, with a capped step.
        if (Time::FrameCount() == 4) Clock.Advance(0.3);
    };
    // 20 frames a second make a frame period of 0.05 s. The first frame has no earlier one to
    // measure from and gets this period as its step.
    Time::SetTargetFrameRate(20);
    EXPECT_EQ(Host->Run(App), DesktopHost::EXIT_CODE_OK);

    // Frames every 0.05 s; the late one is not made up for by rushing the next ones; the frame
    // that reaches 0.5 s is the last.
    const std::vector<double> expectedStarts{0.0, 0.05, 0.10, 0.15, 0.45, 0.50};
    // Frame 4 starts at 0.15 and stalls until 0.45, so frame 5 starts there at once. Its real gap
    // of 0.3 s is cut to MAX_FRAME_DELTA, and frame 6 follows after a normal 0.05 s.
    const std::vector<float> expectedSteps{0.05f, 0.05f, 0.05f, 0.05f, DesktopHost::MAX_FRAME_DELTA, 0.05f};
    EXPECT_EQ(Host->FramesRun(), 6);
    // An assertion, because the loop indexes all of the lists by the same number.
    ASSERT_EQ(steps.size(), expectedSteps.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_NEAR(startedAt[i], expectedStarts[i], 1e-9) << "frame " << i + 1;
        EXPECT_NEAR(steps[i], expectedSteps[i], 1e-6f) << "frame " << i + 1;
    }
    // Game time adds up the steps: five of 0.05 s and one capped at 0.1 s make 0.35 s, although
    // the clock has reached 0.5 s.
    EXPECT_NEAR(Time::UnscaledTimeSinceStart(), 0.35, 1e-6);
}

TEST_F(DesktopHostTest, PacesAtTheDefaultRateWhenTheGameSetsNone) {
    DesktopOptions options;
    // Four frames have three waits between them, so the clock must end at three default periods;
    // no wait follows the last frame.
    options.QuitAfterFrames = 4;
    Open(options);
    if (IsSkipped()) return;
    Time::SetTargetFrameRate(-1);
    EXPECT_EQ(Host->Run(App), DesktopHost::EXIT_CODE_OK);
    // Without a rate of its own the game runs at the default one.
    EXPECT_NEAR(Clock.RealtimeSeconds(), 3.0 / DesktopHost::DEFAULT_FRAME_RATE, 1e-9);
}

TEST_F(DesktopHostTest, FeedsTheWindowsInputToReplacedHooks) {
    DesktopOptions options;
    options.QuitAfterFrames = 1;
    Open(options);
    if (IsSkipped()) return;
    std::vector<std::string> seen;
    // Assigning the hooks replaces what the host does with input, so the events end up in this
    // list and their order can be compared.
    Host->Input.PointerDown = [&](glm::vec2 at, int id) { seen.push_back(fmt::format("down {} {},{}", id, at.x, at.y)); };
    Host->Input.PointerMove = [&](glm::vec2 at, int id) { seen.push_back(fmt::format("move {} {},{}", id, at.x, at.y)); };
    Host->Input.PointerUp = [&](glm::vec2 at, int id) { seen.push_back(fmt::format("up {} {},{}", id, at.x, at.y)); };
    Host->Input.Key = [&](SDL_Keycode key, bool down) { seen.push_back(fmt::format("key {} {}", key, down)); };
    // Mouse positions are in pixels, while SDL gives fingers as fractions of the window: (0.5,
    // 0.5) becomes (640, 360) and 0.25 across becomes 320.
    RunFrameWith({SdlEvents::MouseButton(SDL_MOUSEBUTTONDOWN, 100, 50), SdlEvents::Finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f),
                  SdlEvents::Finger(SDL_FINGERMOTION, 0, 0.25f, 0.5f), SdlEvents::MouseButton(SDL_MOUSEBUTTONUP, 110, 60),
                  SdlEvents::Finger(SDL_FINGERUP, 0, 0.25f, 0.5f), SdlEvents::Key(SDL_KEYDOWN, SDLK_SPACE)});
    // The mouse is pointer 0; the finger (numbered 0 by its device) is pointer 1.
    const std::vector<std::string> expected{"down 0 100,50", "down 1 640,360", "move 1 320,360", "up 0 110,60",
                                            "up 1 320,360", fmt::format("key {} true", int(SDLK_SPACE))};
    EXPECT_EQ(seen, expected);
}

TEST(DesktopKeyTest, ReportsItsOwnKeysAndTheOnesAGameBinds) {
    struct Case {
        SDL_Keycode Sdl;
        std::optional<Key> Expected;
    };
    // Translating keys needs no window, so this host is never opened.
    DesktopHost host;
    for (Case c : {Case{SDLK_LEFT, Key::Left}, Case{SDLK_RIGHT, Key::Right}, Case{SDLK_UP, Key::Up},
                   Case{SDLK_DOWN, Key::Down}, Case{SDLK_RETURN, Key::Enter}, Case{SDLK_KP_ENTER, Key::Enter},
                   Case{SDLK_BACKSPACE, Key::Backspace}, Case{SDLK_w, std::nullopt}, Case{SDLK_SPACE, std::nullopt},
                   Case{SDLK_q, std::nullopt}}) {
        EXPECT_EQ(host.ToKey(c.Sdl), c.Expected) << SDL_GetKeyName(c.Sdl);
    }
    // A binding adds to the built-in keys and replaces none: Q now gives Left, and the arrow still
    // does.
    host.KeyBindings.push_back({SDLK_q, Key::Left});
    EXPECT_EQ(host.ToKey(SDLK_q), Key::Left);
    EXPECT_EQ(host.ToKey(SDLK_LEFT), Key::Left);
}

// Remembers where the UI saw presses.
struct PressRecorder : Component, IPointerDownHandler {
    std::vector<glm::vec2> Presses;
    // Keeps the position as the UI reports it, with y counted upward, so the conversion from
    // window pixels can be checked.
    void OnPointerDown(const PointerEventData& pointer) override { Presses.push_back(pointer.Position); }
};

TEST_F(DesktopHostTest, ConnectsThePointerKeysAndTextToTheUIAndInput) {
    DesktopOptions options;
    options.QuitAfterFrames = 1;
    Open(options);
    if (IsSkipped()) return;
    // Input is static, so keys left down by an earlier test would show up here; the reset at the
    // end does the same for later tests.
    Engine::Input::Reset();
    UISystem ui;
    RectTransform& canvas = RectTransform::Create("Canvas");
    canvas.Owner().AddComponent<Canvas>();
    // The top left quarter of the screen.
    RectTransform& corner = RectTransform::Create("Corner", &canvas.Owner().GetTransform());
    // Anchors are fractions of the parent with y upward, so 0.5 to 1 is the upper half. A zero
    // SizeDelta makes the rectangle exactly the anchored area, 640x360 pixels.
    corner.AnchorMin = {0.0f, 0.5f};
    corner.AnchorMax = {0.5f, 1.0f};
    corner.SizeDelta = {0, 0};
    corner.Owner().AddComponent<Engine::Image>();
    auto& recorder = corner.Owner().AddComponent<PressRecorder>();
    RectTransform& fieldRect = RectTransform::Create("Field", &canvas.Owner().GetTransform());
    auto& field = fieldRect.Owner().AddComponent<InputField>();
    // Focused before the events are pumped, so the typed text has a field to go to.
    field.Focus();

    // Typing first: the press (near the window's top left, so near the top of the UI's y-up
    // screen) ends the edit.
    for (SDL_Event event : {SdlEvents::Key(SDL_KEYDOWN, SDLK_LEFT), SdlEvents::Text("ab"), SdlEvents::Key(SDL_KEYDOWN, SDLK_BACKSPACE),
                            SdlEvents::MouseButton(SDL_MOUSEBUTTONDOWN, 100, 50)}) {
        SDL_PushEvent(&event);
    }
    Host->Run(App);
    // The press at y 50 from the top is 720 - 50 = 670 from the bottom.
    EXPECT_EQ(recorder.Presses, (std::vector<glm::vec2>{{100.0f, 670.0f}}));
    EXPECT_TRUE(ui.IsPointerDown());
    // No key-up was sent, so the arrow still counts as held and pulls the horizontal axis to -1.
    EXPECT_TRUE(Engine::Input::GetKey(Key::Left));
    EXPECT_EQ(Engine::Input::GetAxis(Engine::Input::HORIZONTAL), -1.0f);
    // "ab" and then a backspace leave "a", which shows that text and keys arrive in the order they
    // were queued.
    EXPECT_EQ(field.Value(), "a");
    Engine::Input::Reset();
}

// A quarter of the 1280x720 frame on a full-screen canvas.
RectTransform& Quarter(const char* name, RectTransform& canvas, glm::vec2 anchorMin) {
    RectTransform& quarter = RectTransform::Create(name, &canvas.Owner().GetTransform());
    quarter.AnchorMin = anchorMin;
    // Adds half the parent in both directions: from (0, 0) this is the lower left quarter, from
    // (0.5, 0.5) the upper right.
    quarter.AnchorMax = anchorMin + glm::vec2(0.5f);
    quarter.SizeDelta = {0, 0};
    quarter.Owner().AddComponent<Engine::Image>();
    return quarter;
}

TEST_F(DesktopHostTest, OneFingerSteersTheJoystickWhileAnotherPressesAButton) {
    DesktopOptions options;
    options.QuitAfterFrames = 1;
    Open(options);
    if (IsSkipped()) return;
    Engine::Input::Reset();
    UISystem ui;
    RectTransform& canvas = RectTransform::Create("Canvas");
    canvas.Owner().AddComponent<Canvas>();
    // The joystick fills the lower left quarter, centred at (320, 540) in the window's pixels
    // (y down), with a radius of 320 pixels; the button fills the upper right quarter.
    RectTransform& pad = Quarter("Joystick", canvas, {0.0f, 0.0f});
    auto& stick = pad.Owner().AddComponent<Joystick>();
    auto& button = Quarter("Spell", canvas, {0.5f, 0.5f}).Owner().AddComponent<Button>();
    int clicks = 0;
    button.OnClick.Subscribe([&] { ++clicks; });
    // Device numbers chosen to differ from the pointer numbers: the thumb touches first and
    // becomes pointer 1, the other finger pointer 2, and 0 stays with the mouse.
    const SDL_FingerID thumb = 40;
    const SDL_FingerID finger = 41;
    auto axes = [] { return glm::vec2(Engine::Input::GetAxis(Engine::Input::HORIZONTAL), Engine::Input::GetAxis(Engine::Input::VERTICAL)); };

    // The thumb goes down on the stick's centre and pushes half its radius right; the other finger
    // presses the button, with the mouse press SDL makes up from that touch.
    RunFrameWith({SdlEvents::Finger(SDL_FINGERDOWN, thumb, 0.25f, 0.75f), SdlEvents::Finger(SDL_FINGERMOTION, thumb, 0.375f, 0.75f),
                  SdlEvents::Finger(SDL_FINGERDOWN, finger, 0.75f, 0.25f),
                  SdlEvents::MouseButton(SDL_MOUSEBUTTONDOWN, 960, 180, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)});
    EXPECT_TRUE(stick.IsHeld());
    EXPECT_NEAR(axes().x, 0.5f, 1e-3f);
    EXPECT_NEAR(axes().y, 0.0f, 1e-3f);
    EXPECT_TRUE(ui.IsPointerDown(1));
    EXPECT_TRUE(ui.IsPointerDown(2));
    EXPECT_FALSE(ui.IsPointerDown(0));  // the made-up mouse press doubles no finger

    // The button's finger lifts: it clicks, once, and the thumb still steers (now 180 pixels up).
    RunFrameWith({SdlEvents::Finger(SDL_FINGERUP, finger, 0.75f, 0.25f),
                  SdlEvents::MouseButton(SDL_MOUSEBUTTONUP, 960, 180, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
                  SdlEvents::Finger(SDL_FINGERMOTION, thumb, 0.25f, 0.5f)});
    // The made-up mouse release must not add a second click to the finger's own.
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(ui.IsPointerDown(2));
    EXPECT_TRUE(stick.IsHeld());
    EXPECT_NEAR(axes().x, 0.0f, 1e-3f);
    // The thumb is now at y 360, 180 pixels above the centre at 540. Window y counts down and the
    // axis counts up, so the value is positive: 0.5625.
    EXPECT_NEAR(axes().y, 180.0f / 320.0f, 1e-3f);

    // The thumb lifts too: the stick lets go, and the button was clicked only by its own finger.
    RunFrameWith({SdlEvents::Finger(SDL_FINGERUP, thumb, 0.25f, 0.5f)});
    EXPECT_FALSE(stick.IsHeld());
    EXPECT_EQ(axes(), glm::vec2(0.0f));
    EXPECT_FALSE(ui.IsPointerDown(1));
    EXPECT_EQ(clicks, 1);
    Engine::Input::Reset();
}

TEST_F(DesktopHostTest, AnEngineKeyBoundTwiceStaysDownWhileEitherKeyIsHeld) {
    DesktopOptions options;
    options.QuitAfterFrames = 1;
    Open(options);
    if (IsSkipped()) return;
    Engine::Input::Reset();
    // Both Q and the left arrow now stand for Left, so letting go of one must not release it while
    // the other is down.
    Host->KeyBindings.push_back({SDLK_q, Key::Left});
    struct Step {
        SDL_Event Event;
        bool LeftDown;
    };
    // Q and the arrow go down and Q lifts: Left stays, until the arrow lifts too. Then the arrow
    // goes down alone and a stray release of Q must not cancel it. The last step presses a key
    // that is not bound.
    const Step steps[] = {
        {SdlEvents::Key(SDL_KEYDOWN, SDLK_q), true},      {SdlEvents::Key(SDL_KEYDOWN, SDLK_LEFT), true},
        {SdlEvents::Key(SDL_KEYUP, SDLK_q), true},        {SdlEvents::Key(SDL_KEYUP, SDLK_LEFT), false},
        {SdlEvents::Key(SDL_KEYDOWN, SDLK_LEFT), true},   {SdlEvents::Key(SDL_KEYUP, SDLK_q), true},
        {SdlEvents::Key(SDL_KEYUP, SDLK_LEFT), false},    {SdlEvents::Key(SDL_KEYDOWN, SDLK_SPACE), false},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        // One event per frame, so the state is checked after every single change and a failure
        // names its step.
        RunFrameWith({steps[i].Event});
        EXPECT_EQ(Engine::Input::GetKey(Key::Left), steps[i].LeftDown) << "step " << i + 1;
        EXPECT_EQ(Engine::Input::GetAxis(Engine::Input::HORIZONTAL), steps[i].LeftDown ? -1.0f : 0.0f) << "step " << i + 1;
    }
    Engine::Input::Reset();
}

TEST_F(DesktopHostTest, DrawsTheCanvasesWithTheirColoursAndSprites) {
    DesktopOptions options;
    options.QuitAfterFrames = 1;
    options.ScreenshotPath = Folder / "ui.png";
    Open(options);
    if (IsSkipped()) return;
    // On the 1920x1080 reference layout, scaled to the 1280x720 frame: a bar across the
    // bottom and a round sprite in the middle.
    RectTransform& canvas = RectTransform::Create("Canvas");
    canvas.Owner().AddComponent<Canvas>();
    RectTransform& bar = RectTransform::Create("Bar", &canvas.Owner().GetTransform());
    // Equal anchors pin the bar to a point in the middle of the bottom edge, so SizeDelta is its
    // full size and the position is measured from that point.
    bar.AnchorMin = bar.AnchorMax = {0.5f, 0.0f};
    bar.AnchoredPosition = {0, 90};
    bar.SizeDelta = {1500, 60};
    bar.Owner().AddComponent<Engine::Image>().Color = {1.0f, 0.8f, 0.0f, 1.0f};
    RectTransform& dot = RectTransform::Create("Dot", &canvas.Owner().GetTransform());
    // The scale from 1920 to 1280 is two thirds, so the circle is 200 pixels across with a radius
    // of 100.
    dot.SizeDelta = {300, 300};
    auto& circle = dot.Owner().AddComponent<Engine::Image>();
    circle.SpriteName = "Circle";
    circle.Color = {0.0f, 1.0f, 1.0f, 1.0f};

    EXPECT_EQ(Host->Run(App), DesktopHost::EXIT_CODE_OK);
    const auto shot = TestSupport::ProgramRunner::LoadPng(Folder / "ui.png");
    ASSERT_TRUE(shot);
    // The bar's centre sits 90 reference units (60 pixels) above the bottom edge.
    EXPECT_TRUE(ColourNear(shot->Pixel(640, 720 - 60), {255, 204, 0, 255}));
    // The circle's middle: its green and blue are full and its red is zero, so the sprite must
    // take on the image's colour.
    EXPECT_TRUE(ColourNear(shot->Pixel(640, 360), {0, 255, 255, 255}));
    // The circle's corners stay clear: the sprite's pixels were drawn, not a plain square.
    const glm::u8vec4 clear = Bitmap::ToBytes(DesktopHost::DEFAULT_CLEAR_COLOUR);
    // 95 pixels left and up is inside the 200-pixel square but about 134 from the centre, outside
    // the circle. The next check, 160 pixels above the centre, lies outside the square as well.
    EXPECT_TRUE(ColourNear(shot->Pixel(640 - 95, 360 - 95), clear, 1));
    EXPECT_TRUE(ColourNear(shot->Pixel(640, 200), clear, 1));
}

TEST_F(DesktopHostTest, DrawsTheSceneThroughItsCameraUnderTheUI) {
    DesktopOptions options;
    options.QuitAfterFrames = 1;
    options.ScreenshotPath = Folder / "scene.png";
    Open(options);
    if (IsSkipped()) return;
    auto& camera = GameObject::Create("Camera").AddComponent<Camera>();
    // Blue differs from the box and the UI, so the three samples tell which layer each pixel came
    // from.
    camera.ClearColour = {0, 0, 1, 1};
    GameObject& box = GameObject::Create("Box");
    // The camera stays at the origin, so the box sits straight ahead on +Z, with its near face at
    // 4.5.
    box.GetTransform().LocalPosition = {0, 0, 5};
    auto& renderer = box.AddComponent<MeshRenderer>();
    renderer.SetMesh(Mesh::Box({3, 3, 1}));
    // A black surface with red emission looks the same under any light, so the expected colour
    // needs no lighting sums.
    renderer.GetMaterial().Colour = {0, 0, 0, 1};
    renderer.GetMaterial().EmissionColour = {1, 0, 0};
    // A small square of UI in the middle of the box.
    RectTransform& canvas = RectTransform::Create("Canvas");
    canvas.Owner().AddComponent<Canvas>();
    RectTransform& dot = RectTransform::Create("Dot", &canvas.Owner().GetTransform());
    // 60 units are 40 pixels at this scale, so the square reaches 20 pixels from the centre. The
    // sample 100 pixels away shows the box, and the one near the picture's corner shows the
    // background.
    dot.SizeDelta = {60, 60};
    dot.Owner().AddComponent<Engine::Image>().Color = {0, 1, 0, 1};

    EXPECT_EQ(Host->Run(App), DesktopHost::EXIT_CODE_OK);
    const auto shot = TestSupport::ProgramRunner::LoadPng(Folder / "scene.png");
    ASSERT_TRUE(shot);
    EXPECT_TRUE(ColourNear(shot->Pixel(640, 360), {0, 255, 0, 255}));
    EXPECT_TRUE(ColourNear(shot->Pixel(640 + 100, 360 + 100), {255, 0, 0, 255}));
    EXPECT_TRUE(ColourNear(shot->Pixel(5, 5), {0, 0, 255, 255}));
}

TEST_F(DesktopHostTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
    DesktopOptions options;
    options.QuitAfterFrames = 1;
    // The folders do not exist, so the frame runs but its picture cannot be saved; the run must
    // report that in its exit code and not just in the log.
    options.ScreenshotPath = Folder / "no" / "such" / "folder.png";
    Open(options);
    if (IsSkipped()) return;
    // Placed after opening, so the captured log covers the run and not the window's start.
    ScopedLogCapture log;
    EXPECT_EQ(Host->Run(App), DesktopHost::EXIT_CODE_FAILED);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Could not write the image"));
}

TEST(DesktopHostWithoutWindowTest, RunBeforeOpenRefusesToStart) {
    Application app;
    DesktopHost host;
    ScopedLogCapture log;
    // Without an open window Run must return the failure code and log the reason instead of
    // starting the loop, which has no frame limit here.
    EXPECT_EQ(host.Run(app), DesktopHost::EXIT_CODE_FAILED);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Run before the window is open"));
}

} // namespace

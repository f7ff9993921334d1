/*
 * Feeds SDL events to a window and compares what it reports, written as short text lines, with the
 * expected list. Most of the tests share a fixture that opens an offscreen window, and events
 * reach it either directly through Dispatch or through SDL's queue with PumpEvents. The window
 * remembers held pointers between calls while the recorder is new for each feed, so a press left
 * over from one feed can affect the next. The last two tests open windows themselves to check what
 * happens when no display is available.
 */
#include "engine/Core/Log.h"
#include "engine/Platform/Window.h"
#include "support/ScopedEnvironment.h"
#include "support/SdlEvents.h"

#include <SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Engine;

namespace {

using Lines = std::vector<std::string>;
using namespace TestSupport::SdlEvents;

// Turns each callback into one line of text, so a whole event sequence can be checked with a
// single list comparison that covers order as well as content.
class RecordingEvents : public IWindowEvents {
public:
    void OnQuit() override { Seen.push_back("quit"); }
    void OnResized(glm::ivec2 size) override { Seen.push_back(fmt::format("resized {},{}", size.x, size.y)); }
    void OnPointerDown(glm::vec2 at, int pointer) override { Record("down", at, pointer); }
    void OnPointerMove(glm::vec2 at, int pointer) override { Record("move", at, pointer); }
    void OnPointerUp(glm::vec2 at, int pointer) override { Record("up", at, pointer); }
    void OnKey(SDL_Keycode key, bool down) override {
        // SDL names letter keys in capitals, so SDLK_a is recorded as "key A down".
        Seen.push_back(fmt::format("key {} {}", SDL_GetKeyName(key), down ? "down" : "up"));
    }
    void OnTextInput(std::string_view text) override { Seen.push_back(fmt::format("text {}", text)); }
    Lines Seen;

private:
    // The mouse's lines carry no id; a finger's name its pointer: "down #2 640,180".
    void Record(const char* what, glm::vec2 at, int pointer) {
        if (pointer == IWindowEvents::MOUSE_POINTER) Seen.push_back(fmt::format("{} {},{}", what, at.x, at.y));
        else Seen.push_back(fmt::format("{} #{} {},{}", what, pointer, at.x, at.y));
    }
};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before the window opens, because SDL picks its video driver from this variable
        // when video starts.
        Environment.Set("SDL_VIDEODRIVER", "offscreen");
        std::string why;
        WindowSettings settings;
        settings.Title = "Window test";
        TheWindow = Window::Open(settings, &why);
        // Skipping in SetUp also keeps the test body from running, so the tests can use TheWindow
        // without a null check.
        if (!TheWindow) GTEST_SKIP() << "no window here: " << why;
    }

    // Returns only the lines of this call, but the window's own pointer state carries over to the
    // next one.
    Lines Feed(const std::vector<SDL_Event>& events) {
        RecordingEvents recorder;
        for (const SDL_Event& event : events) TheWindow->Dispatch(event, recorder);
        return recorder.Seen;
    }

    TestSupport::ScopedEnvironment Environment;
    // Declared after Environment, so the window is destroyed first.
    std::unique_ptr<Window> TheWindow;
};

TEST_F(WindowTest, OpensALandscapeWindowWithAGLContext) {
    // The settings name only a title, so this is the default size. The finger tests rely on it to
    // turn fractions into pixels.
    EXPECT_EQ(TheWindow->Size(), glm::ivec2(1280, 720));
    EXPECT_EQ(std::string(SDL_GetWindowTitle(TheWindow->Handle())), "Window test");
    EXPECT_TRUE(SDL_GetWindowFlags(TheWindow->Handle()) & SDL_WINDOW_RESIZABLE);
    EXPECT_FALSE(TheWindow->GLVersion().empty());
    EXPECT_FALSE(TheWindow->QuitRequested());
}

TEST_F(WindowTest, ThePointerFollowsTheLeftMouseButtonOnly) {
    struct Case {
        const char* Name;
        std::vector<SDL_Event> Events;
        Lines Expected;
    };
    // In the focus case the release is reported at 11,21, the last known position, and the real
    // button-up at 50,50 then adds nothing because the press has already ended.
    const std::vector<Case> cases{
        {"press, drag, release",
         {MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), MouseMove(30, 40), MouseButton(SDL_MOUSEBUTTONUP, 35, 45)},
         {"down 10,20", "move 30,40", "up 35,45"}},
        {"moves without a press are not reported", {MouseMove(5, 5), MouseButton(SDL_MOUSEBUTTONUP, 5, 5)}, {}},
        {"other buttons are not the pointer",
         {MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT), MouseMove(2, 2),
          MouseButton(SDL_MOUSEBUTTONUP, 2, 2, SDL_BUTTON_RIGHT)},
         {}},
        {"mouse events made up from touches are dropped",
         {MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
          MouseMove(2, 2, SDL_TOUCH_MOUSEID)},
         {}},
        {"losing the focus lets go of a press",
         {MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), MouseMove(11, 21), WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST),
          MouseButton(SDL_MOUSEBUTTONUP, 50, 50)},
         {"down 10,20", "move 11,21", "up 11,21"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Feed(c.Events), c.Expected) << c.Name;
}

// Pointer ids are handed out by the window and are not the device's finger numbers. Fingers 7 and
// 8 become #1 and #2; lifting 7 frees #1 for finger 9, and finger 10 then gets #3. When the focus
// is lost the mouse is released first and the fingers follow by id, even though finger 7 went down
// before the mouse.
TEST_F(WindowTest, EachFingerIsAPointerOfItsOwnInFramePixels) {
    struct Case {
        const char* Name;
        std::vector<SDL_Event> Events;
        Lines Expected;
    };
    // Finger positions come as fractions of the window: 0.5 x 1280 and 0.25 x 720 is 640,180.
    const std::vector<Case> cases{
        {"two fingers and the mouse, each released on its own",
         {Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f),
          Finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f), Finger(SDL_FINGERMOTION, 7, 0.75f, 0.5f),
          MouseButton(SDL_MOUSEBUTTONDOWN, 3, 3), Finger(SDL_FINGERUP, 8, 0.2f, 0.2f),
          Finger(SDL_FINGERUP, 7, 1.0f, 1.0f), MouseButton(SDL_MOUSEBUTTONUP, 4, 4)},
         {"down #1 640,180", "down #2 128,72", "move #2 256,144", "move #1 960,360", "down 3,3", "up #2 256,144",
          "up #1 1280,720", "up 4,4"}},
        {"a finger numbered 0 by the device is not the mouse",
         {Finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f), Finger(SDL_FINGERUP, 0, 0.5f, 0.5f)},
         {"down #1 640,360", "up #1 640,360"}},
        {"a new finger takes the lowest free id",
         {Finger(SDL_FINGERDOWN, 7, 0, 0), Finger(SDL_FINGERDOWN, 8, 0, 0), Finger(SDL_FINGERUP, 7, 0, 0),
          Finger(SDL_FINGERDOWN, 9, 0, 0), Finger(SDL_FINGERDOWN, 10, 0, 0)},
         {"down #1 0,0", "down #2 0,0", "up #1 0,0", "down #1 0,0", "down #3 0,0"}},
        {"moves and ups of a finger that is not down are dropped",
         {Finger(SDL_FINGERMOTION, 5, 0.5f, 0.5f), Finger(SDL_FINGERUP, 5, 0.5f, 0.5f)},
         {}},
        {"losing the focus lets go of every pointer where it last was",
         {Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20),
          Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f), WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST),
          Finger(SDL_FINGERUP, 7, 0.5f, 0.25f), MouseButton(SDL_MOUSEBUTTONUP, 10, 20)},
         {"down #1 640,180", "down 10,20", "down #2 128,72", "up 10,20", "up #1 640,180", "up #2 128,72"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Feed(c.Events), c.Expected) << c.Name;
        // The lowest-free-id case ends with fingers 8, 9 and 10 still down, which would keep
        // finger 7 from getting #1 in the last case.
        Feed({WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)});  // no finger stays down into the next case
    }
}

TEST_F(WindowTest, ReportsKeyChangesTextResizesAndQuit) {
    // The second key-down is a repeat and must add no line. The text has to come through byte for
    // byte, and the resize reports the size the window already has.
    EXPECT_EQ(Feed({Key(SDL_KEYDOWN, SDLK_a), Key(SDL_KEYDOWN, SDLK_a, true), Key(SDL_KEYUP, SDLK_a),
                    Text("\xC3\xA9t\xC3\xA9"), WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED)}),
              (Lines{"key A down", "key A up", "text \xC3\xA9t\xC3\xA9", "resized 1280,720"}));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(Feed({quit}), (Lines{"quit"}));
    // The request outlasts the event that made it, so a caller can ask after dispatching.
    EXPECT_TRUE(TheWindow->QuitRequested());
}

TEST_F(WindowTest, PumpingReportsQueuedEvents) {
    SDL_Event press = MouseButton(SDL_MOUSEBUTTONDOWN, 4, 6);
    // Addresses the press to this window, as a real event from SDL would be. SDL_PushEvent copies
    // the event, so the local one need not outlive the call.
    press.button.windowID = SDL_GetWindowID(TheWindow->Handle());
    SDL_PushEvent(&press);
    RecordingEvents recorder;
    TheWindow->PumpEvents(recorder);
    // Looks for the one line rather than comparing the whole list, since the queue can also hold
    // events that SDL itself raised for the window.
    EXPECT_EQ(std::count(recorder.Seen.begin(), recorder.Seen.end(), "down 4,6"), 1);
}

TEST(WindowOpenTest, WithoutADisplayItSaysSoAndHowToRunWithoutOne) {
    TestSupport::ScopedEnvironment environment;
    // No SDL driver has this name, so video cannot start on any machine, and the name must turn up
    // in the message.
    environment.Set("SDL_VIDEODRIVER", "nosuchdisplay");
    ScopedLogCapture log;
    std::string failure;
    EXPECT_EQ(Window::Open({}, &failure), nullptr);
    EXPECT_EQ(failure, "No display available: nosuchdisplay not available. "
                       "Set SDL_VIDEODRIVER=offscreen to run without one.");
    // The caller's string and the error log must carry the same message.
    EXPECT_TRUE(log->Contains(LogLevel::Error, failure));
}

TEST(WindowOpenTest, WithNoDriverNamedItNeverFallsBackToAnInvisibleWindow) {
    TestSupport::ScopedEnvironment environment;
    // With the driver choice and the X11 and Wayland variables gone, SDL has to search by itself,
    // and its invisible drivers must not count as a find.
    environment.Unset("SDL_VIDEODRIVER").Unset("DISPLAY").Unset("WAYLAND_DISPLAY").Unset("XDG_RUNTIME_DIR");
    ScopedLogCapture log;
    std::string failure;
    auto window = Window::Open({}, &failure);
    if (window) {
        // Some machine with a console display answered; it must be a real one.
        EXPECT_NE(window->VideoDriver(), "offscreen");
        EXPECT_NE(window->VideoDriver(), "dummy");
    } else {
        // Only the start is compared, because the rest of the reason can differ between machines.
        EXPECT_TRUE(failure.starts_with("No display available: ")) << failure;
    }
}

} // namespace

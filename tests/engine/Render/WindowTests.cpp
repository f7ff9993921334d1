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

class RecordingEvents : public IWindowEvents {
public:
    void OnQuit() override { Seen.push_back("quit"); }
    void OnResized(glm::ivec2 size) override { Seen.push_back(fmt::format("resized {},{}", size.x, size.y)); }
    void OnPointerDown(glm::vec2 at) override { Seen.push_back(fmt::format("down {},{}", at.x, at.y)); }
    void OnPointerMove(glm::vec2 at) override { Seen.push_back(fmt::format("move {},{}", at.x, at.y)); }
    void OnPointerUp(glm::vec2 at) override { Seen.push_back(fmt::format("up {},{}", at.x, at.y)); }
    void OnKey(SDL_Keycode key, bool down) override {
        Seen.push_back(fmt::format("key {} {}", SDL_GetKeyName(key), down ? "down" : "up"));
    }
    void OnTextInput(std::string_view text) override { Seen.push_back(fmt::format("text {}", text)); }
    Lines Seen;
};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        Environment.Set("SDL_VIDEODRIVER", "offscreen");
        std::string why;
        WindowSettings settings;
        settings.Title = "Window test";
        TheWindow = Window::Open(settings, &why);
        if (!TheWindow) GTEST_SKIP() << "no window here: " << why;
    }

    Lines Feed(const std::vector<SDL_Event>& events) {
        RecordingEvents recorder;
        for (const SDL_Event& event : events) TheWindow->Dispatch(event, recorder);
        return recorder.Seen;
    }

    TestSupport::ScopedEnvironment Environment;
    std::unique_ptr<Window> TheWindow;
};

TEST_F(WindowTest, OpensALandscapeWindowWithAGLContext) {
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

TEST_F(WindowTest, TheFirstFingerDownIsThePointerInFramePixels) {
    // 0.5 x 1280 and 0.25 x 720: finger positions come as fractions of the window.
    EXPECT_EQ(Feed({Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f),
                    Finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f), Finger(SDL_FINGERMOTION, 7, 0.75f, 0.5f),
                    MouseButton(SDL_MOUSEBUTTONDOWN, 3, 3), Finger(SDL_FINGERUP, 8, 0.2f, 0.2f),
                    Finger(SDL_FINGERUP, 7, 1.0f, 1.0f)}),
              (Lines{"down 640,180", "move 960,360", "up 1280,720"}));
}

TEST_F(WindowTest, ReportsKeyChangesTextResizesAndQuit) {
    EXPECT_EQ(Feed({Key(SDL_KEYDOWN, SDLK_a), Key(SDL_KEYDOWN, SDLK_a, true), Key(SDL_KEYUP, SDLK_a),
                    Text("\xC3\xA9t\xC3\xA9"), WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED)}),
              (Lines{"key A down", "key A up", "text \xC3\xA9t\xC3\xA9", "resized 1280,720"}));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(Feed({quit}), (Lines{"quit"}));
    EXPECT_TRUE(TheWindow->QuitRequested());
}

TEST_F(WindowTest, PumpingReportsQueuedEvents) {
    SDL_Event press = MouseButton(SDL_MOUSEBUTTONDOWN, 4, 6);
    press.button.windowID = SDL_GetWindowID(TheWindow->Handle());
    SDL_PushEvent(&press);
    RecordingEvents recorder;
    TheWindow->PumpEvents(recorder);
    EXPECT_EQ(std::count(recorder.Seen.begin(), recorder.Seen.end(), "down 4,6"), 1);
}

TEST(WindowOpenTest, WithoutADisplayItSaysSoAndHowToRunWithoutOne) {
    TestSupport::ScopedEnvironment environment;
    environment.Set("SDL_VIDEODRIVER", "nosuchdisplay");
    ScopedLogCapture log;
    std::string failure;
    EXPECT_EQ(Window::Open({}, &failure), nullptr);
    EXPECT_EQ(failure, "No display available: nosuchdisplay not available. "
                       "Set SDL_VIDEODRIVER=offscreen to run without one.");
    EXPECT_TRUE(log->Contains(LogLevel::Error, failure));
}

TEST(WindowOpenTest, WithNoDriverNamedItNeverFallsBackToAnInvisibleWindow) {
    TestSupport::ScopedEnvironment environment;
    environment.Unset("SDL_VIDEODRIVER").Unset("DISPLAY").Unset("WAYLAND_DISPLAY").Unset("XDG_RUNTIME_DIR");
    ScopedLogCapture log;
    std::string failure;
    auto window = Window::Open({}, &failure);
    if (window) {
        // Some machine with a console display answered; it must be a real one.
        EXPECT_NE(window->VideoDriver(), "offscreen");
        EXPECT_NE(window->VideoDriver(), "dummy");
    } else {
        EXPECT_TRUE(failure.starts_with("No display available: ")) << failure;
    }
}

} // namespace

#pragma once
#include "engine/Core/Clock.h"
#include "engine/Input/Input.h"
#include "engine/Platform/Window.h"
#include "engine/Render/GLRenderer.h"
#include "engine/Render/SpriteTextures.h"
#include "engine/UI/UIRenderer.h"

#include <glm/vec4.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ImDrawData;

namespace Engine {

class Application;

// The desktop program's options. Players start the game without any; these are hooks for the
// automated smoke test, which runs the program offscreen and checks a screenshot.
struct DesktopOptions {
    /// The last frame drawn before quitting goes to this file as a PNG.
    std::optional<std::filesystem::path> ScreenshotPath;
    /// Quit after this many frames.
    std::optional<long> QuitAfterFrames;
    /// Quit after this many seconds of real time on the host's clock.
    std::optional<double> QuitAfterSeconds;
    /// Where the game reads its content from instead of its own folder (the game applies it).
    std::optional<std::filesystem::path> ContentFolder;
};

/// A key of the keyboard that the host reports, and the engine key it reports it as.
struct KeyBinding {
    /// The keyboard's key.
    SDL_Keycode Keyboard;
    /// What `Input` and the UI are told.
    Key Reported;
};

/// What the command line asked for.
struct DesktopCommandLine {
    /// The options given.
    DesktopOptions Options;
    /// `--help` or `-h` was given.
    bool ShowHelp = false;
    /// What is wrong with the command line; empty when it is valid.
    std::string Error;
};

// Where the window's input goes. `Open` points every hook at the engine: the pointers and typed
// text to the current `UISystem` (y flipped to the UI's y up), the keys bound in `KeyBindings`
// to `Input`, the frame size to `Screen`. A test or a tool may replace any of them; an unset hook
// drops what it gets. Pointers keep the window's ids: the mouse is `IWindowEvents::MOUSE_POINTER`
// (0), each finger on a touch screen has its own from 1 up, so two fingers press two things.
struct DesktopInputHooks {
    /// A pointer went down at a window position (y down from the top), with its id.
    std::function<void(glm::vec2, int)> PointerDown;
    /// A pressed pointer moved.
    std::function<void(glm::vec2, int)> PointerMove;
    /// A pointer went up.
    std::function<void(glm::vec2, int)> PointerUp;
    /// A key went down (true) or up; by default reported to `Input` through `KeyBindings`: an
    /// engine key bound to several keys of the keyboard stays down while any of them is held.
    std::function<void(SDL_Keycode, bool)> Key;
    /// Typed text, in UTF-8.
    std::function<void(std::string_view)> Text;
    /// The drawable size changed.
    std::function<void(glm::ivec2)> Resized;
};

// Runs an `Application` in the desktop window; the loop itself is the application's. Each frame:
//
//  1. the window's events go to the input hooks;
//  2. the renderer begins the frame (cleared to `ClearColour`);
//  3. the application ticks with the measured frame time (capped at `MAX_FRAME_DELTA`): in its
//     `FramePhase::Draw` the `SceneRenderer` the host adds for the run draws the scene into
//     `Renderer()` through the main camera;
//  4. the UI's font atlas and new or changed sprites are uploaded, the UI is drawn over the
//     scene, then the overlay;
//  5. the frame is shown and paced to `Time::TargetFrameRate()` on the host's clock.
//
// The program's start-up goes like this:
//
//     int RunGame(int argc, char** argv) {
//         Engine::DesktopCommandLine commandLine = Engine::DesktopHost::ParseCommandLine(argc, argv);
//         if (auto exitCode = Engine::DesktopHost::HandleHelpAndErrors(commandLine, argv[0])) return *exitCode;
//         Engine::DesktopHost host(commandLine.Options);
//         if (!host.Open()) return Engine::DesktopHost::EXIT_CODE_NO_DISPLAY;
//         host.KeyBindings.push_back({SDLK_SPACE, Engine::Key::Enter});   // the game's own keys
//         Engine::Application app;
//         // ... build the game: its container, its UISystem, its scenes ...
//         return host.Run(app);
//     }
class DesktopHost : private IWindowEvents {
public:
    /// The run ended as asked.
    static constexpr int EXIT_CODE_OK = 0;
    /// No window could be opened.
    static constexpr int EXIT_CODE_NO_DISPLAY = 1;
    /// The run failed (a screenshot not written, damaged content...).
    static constexpr int EXIT_CODE_FAILED = 1;
    /// The command line was wrong.
    static constexpr int EXIT_CODE_USAGE = 2;
    /// The frame rate when the game has set none.
    static constexpr int DEFAULT_FRAME_RATE = 60;
    /// A stall (a breakpoint, a dragged window) must not become one giant step of the game.
    static constexpr float MAX_FRAME_DELTA = 0.1f;
    /// The colour behind the scene when the game sets none.
    static constexpr glm::vec4 DEFAULT_CLEAR_COLOUR{0.08f, 0.09f, 0.12f, 1.0f};

    /// Reads the options from the arguments after the program's name.
    static DesktopCommandLine ParseCommandLine(const std::vector<std::string_view>& arguments);
    /// Reads the options from `main`'s arguments.
    static DesktopCommandLine ParseCommandLine(int argc, char** argv);
    /// The usage text, naming `program` and the installed game.
    static std::string HelpText(std::string_view program);
    /// Prints the help (exit 0) or the error with a usage line (exit 2); nothing otherwise.
    static std::optional<int> HandleHelpAndErrors(const DesktopCommandLine& commandLine, std::string_view program);
    /// The keys every game gets: the arrows, Enter (either one) and Backspace; a game adds its
    /// own to `KeyBindings`.
    static const std::vector<KeyBinding>& DefaultKeyBindings();

    /// A host that opens nothing yet.
    explicit DesktopHost(DesktopOptions options = {});
    /// Frees the GL objects while their context is there, then closes the window.
    ~DesktopHost() override;
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    /// Opens the window and the renderer (titled after the installed `ApplicationInfo` unless
    /// `settings` names a title). Without a display it logs why and returns false.
    bool Open(const WindowSettings& settings = {});
    /// Whether `Open` succeeded.
    bool IsOpen() const { return _renderer != nullptr; }

    /// Runs frames until the window is closed, the application quits, or a quit-after option
    /// is reached. Returns the process's exit code.
    /// @warning The host adds a scene renderer to `app` for the run and takes it out after; the
    /// loop is the application's, so nothing inside a frame may call `Run` again.
    int Run(Application& app);

    /// The window. @warning Only after a successful `Open`.
    Window& GetWindow() { return *_window; }
    /// The GL renderer. @warning Only after a successful `Open`.
    GLRenderer& Renderer() { return *_renderer; }
    /// The UI's drawing (canvases, sprites, font atlas).
    UIRenderer& UI() { return _ui; }

    /// Measures frame times, paces frames and counts `QuitAfterSeconds` on `clock` instead of the
    /// installed `Clock::Current()`; null goes back to that. A `ManualClock` makes the pacing
    /// jump instead of sleep, so a test of the pacing does not depend on the machine's speed.
    /// @warning The clock must outlive every `Run` that uses it.
    void SetClock(IClock* clock) { _clock = clock; }

    /// The options the host was made with.
    const DesktopOptions& Options() const { return _options; }
    /// How many frames `Run` has run, over every run.
    long FramesRun() const { return _framesRun; }

    /// The engine key `key` is reported as, from `KeyBindings` (the first binding of it wins).
    std::optional<Key> ToKey(SDL_Keycode key) const;

    /// The colour behind the scene.
    glm::vec4 ClearColour = DEFAULT_CLEAR_COLOUR;
    /// Where the window's input goes.
    DesktopInputHooks Input;
    /// The keys the host reports; any other key goes no further than `Input.Key`'s hook.
    std::vector<KeyBinding> KeyBindings = DefaultKeyBindings();
    /// The UI's draw data for the frame; by default the host's `UIRenderer` draws every visible
    /// canvas at the frame's size.
    std::function<ImDrawData*()> UIDrawData;
    /// Drawn over the UI when set: the debug options panel's ImGui windows. It uploads its own
    /// font atlas with `Renderer().UploadFontAtlas`.
    std::function<ImDrawData*()> OverlayDrawData;

private:
    void OnQuit() override {}
    void OnResized(glm::ivec2 drawableSize) override;
    void OnPointerDown(glm::vec2 position, int pointer) override;
    void OnPointerMove(glm::vec2 position, int pointer) override;
    void OnPointerUp(glm::vec2 position, int pointer) override;
    void OnKey(SDL_Keycode key, bool down) override;
    void OnTextInput(std::string_view utf8) override;

    void ConnectEngineInput();
    void ReportKey(SDL_Keycode sdlKey, bool down);
    void DrawUI(glm::ivec2 size);
    void FollowTextInput();
    bool ReachedQuitOption(double secondsRun) const;
    bool TakeScreenshot();
    IClock& FrameClock() const;
    double FramePeriod() const;
    bool VSyncPacesFrames() const;

    DesktopOptions _options;
    std::unique_ptr<Window> _window;
    std::unique_ptr<GLRenderer> _renderer;
    UIRenderer _ui;
    SpriteTextures _sprites;
    IClock* _clock = nullptr;
    long _framesRun = 0;
    // The bound keys of the keyboard that are down, for engine keys bound to more than one.
    std::vector<SDL_Keycode> _heldKeys;
};

} // namespace Engine

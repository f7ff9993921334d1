/*
 * Turns command-line arguments into options, opens a window with its renderer, and runs an
 * application in it frame by frame. Open must succeed before Run, because it creates the window
 * and the renderer and connects the input hooks. In each frame the window calls the On... handlers
 * while its events are pumped; they pass the input to the hooks, which feed the UI, the key state
 * and the screen size before the application ticks. The frame counter and the list of held keys
 * belong to the host, so they carry over from one run to the next.
 */
#include "engine/Desktop/DesktopHost.h"

#include "engine/App/Application.h"
#include "engine/Core/ApplicationInfo.h"
#include "engine/Core/Log.h"
#include "engine/Core/Time.h"
#include "engine/Render/SceneRenderer.h"
#include "engine/UI/Screen.h"
#include "engine/UI/UISystem.h"

#include <SDL_keyboard.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Engine {

namespace {

// Sleeps out the rest of each frame's period on the host's clock. A late frame is not made up
// for by rushing the next ones.
class FramePacer {
public:
    explicit FramePacer(IClock& clock) : _clock(clock) {}

    // Each deadline is counted from the previous deadline, not from the time of the call, so small
    // delays do not add up. With a period of 0.02, a first call at 1.00 sleeps until 1.02, and a
    // second at 1.03 sleeps until 1.04.
    void Wait(double periodSeconds) {
        const double now = _clock.RealtimeSeconds();
        if (!_started) {
            _next = now;
            _started = true;
        }
        _next += periodSeconds;
        // A missed deadline restarts the schedule: if 1.04 was due and it is already 1.10, the
        // next deadline is counted from 1.10.
        if (_next <= now) {
            _next = now;
            return;
        }
        _clock.SleepUntilRealtime(_next);
    }

private:
    IClock& _clock;
    double _next = 0;
    bool _started = false;
};

// The whole text must be one number: "10x" leaves a rest and fails, as do an empty text and a
// value too large for the type.
template <typename Number>
bool ParseNumber(std::string_view text, Number& value) {
    const char* end = text.data() + text.size();
    auto [rest, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && rest == end;
}

// A bad value sets Error and leaves the option itself unset.
void ParseOption(std::string_view name, std::string_view value, DesktopCommandLine& result) {
    if (name == "--screenshot") {
        if (value.empty()) result.Error = "--screenshot needs a file path";
        else result.Options.ScreenshotPath = std::filesystem::path(value);
    } else if (name == "--quit-after-frames") {
        long frames = 0;
        if (!ParseNumber(value, frames) || frames < 1)
            result.Error = "--quit-after-frames needs a whole number of at least 1";
        else result.Options.QuitAfterFrames = frames;
    } else if (name == "--quit-after-seconds") {
        double seconds = 0;
        // from_chars also accepts "inf" and "nan", so a successful parse alone does not prove a
        // usable duration.
        if (!ParseNumber(value, seconds) || !std::isfinite(seconds) || seconds <= 0)
            result.Error = "--quit-after-seconds needs a number of seconds above 0";
        else result.Options.QuitAfterSeconds = seconds;
    } else if (name == "--content") {
        if (value.empty()) result.Error = "--content needs a folder";
        else result.Options.ContentFolder = std::filesystem::path(value);
    }
}

// Keep this list in step with ParseOption: a name missing here is reported as unknown, and a name
// missing there is accepted but does nothing.
bool TakesValue(std::string_view name) {
    return name == "--screenshot" || name == "--quit-after-frames" || name == "--quit-after-seconds" ||
           name == "--content";
}

} // namespace

DesktopCommandLine DesktopHost::ParseCommandLine(const std::vector<std::string_view>& arguments) {
    DesktopCommandLine result;
    // Parsing stops at the first error, so a later argument cannot overwrite its message.
    for (std::size_t i = 0; i < arguments.size() && result.Error.empty(); ++i) {
        const std::string_view argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            result.ShowHelp = true;
        } else if (TakesValue(argument)) {
            // The next argument is the value whatever it looks like: in "--content --help" the
            // folder is "--help" and no help is asked for.
            if (i + 1 >= arguments.size()) result.Error = fmt::format("{} needs a value", argument);
            else ParseOption(argument, arguments[++i], result);
        } else {
            result.Error = fmt::format("Unknown option: {}", argument);
        }
    }
    return result;
}

DesktopCommandLine DesktopHost::ParseCommandLine(int argc, char** argv) {
    std::vector<std::string_view> arguments;
    // Index 0 is the program's name, not an option.
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    return ParseCommandLine(arguments);
}

std::string DesktopHost::HelpText(std::string_view program) {
    return fmt::format(
        "Usage: {} [--screenshot PATH] [--quit-after-frames N] [--quit-after-seconds S] [--content DIR]\n"
        "\n"
        "Starts {} in a window. The options are for automated checks only:\n"
        "  --screenshot PATH         write the last frame drawn before quitting to PATH (PNG)\n"
        "  --quit-after-frames N     quit after N frames\n"
        "  --quit-after-seconds S    quit after S seconds of real time\n"
        "  --content DIR             read the content from DIR instead of the build's own\n"
        "  --help                    show this text\n"
        "\n"
        "Without a display, set SDL_VIDEODRIVER=offscreen to run without one.\n",
        program, ApplicationInfo::Current().Title);
}

std::optional<int> DesktopHost::HandleHelpAndErrors(const DesktopCommandLine& commandLine, std::string_view program) {
    // An error wins over help: "--help --other" prints the unknown option and returns 2.
    if (!commandLine.Error.empty()) {
        // A string_view need not end in a zero, so the name is printed by its length.
        std::fprintf(stderr, "%s\nTry '%.*s --help'.\n", commandLine.Error.c_str(), static_cast<int>(program.size()),
                     program.data());
        return EXIT_CODE_USAGE;
    }
    if (commandLine.ShowHelp) {
        std::fputs(HelpText(program).c_str(), stdout);
        return EXIT_CODE_OK;
    }
    return std::nullopt;
}

DesktopHost::DesktopHost(DesktopOptions options) : _options(std::move(options)) {}

DesktopHost::~DesktopHost() {
    // The renderer's GL objects go while their context is still there, and no sprite keeps
    // the id of a texture that is gone.
    if (_renderer) _sprites.Release(_ui.Sprites(), *_renderer);
    _renderer.reset();
    _window.reset();
}

bool DesktopHost::Open(const WindowSettings& settings) {
    // A second call on an open host keeps the window it has and ignores the new settings.
    if (IsOpen()) return true;
    WindowSettings titled = settings;
    if (titled.Title.empty()) titled.Title = ApplicationInfo::Current().Title;
    _window = Window::Open(titled);
    if (!_window) return false;
    Window* window = _window.get();
    // The renderer's callback holds a plain pointer to the window, so the window must outlive the
    // renderer; the destructor resets them in that order.
    _renderer = std::make_unique<GLRenderer>([window] { window->SwapBuffers(); });
    const glm::ivec2 size = _window->DrawableSize();
    // Gives the screen its size at once, without waiting for a resize event.
    Screen::SetSize(size.x, size.y);
    // This assigns every hook, so a replacement hook must be set after Open or it is lost.
    ConnectEngineInput();
    return true;
}

const std::vector<KeyBinding>& DesktopHost::DefaultKeyBindings() {
    // Built once and shared; each host copies it into KeyBindings, so a game's additions stay with
    // its own host.
    static const std::vector<KeyBinding> bindings{
        {SDLK_LEFT, Key::Left},    {SDLK_RIGHT, Key::Right},    {SDLK_UP, Key::Up},
        {SDLK_DOWN, Key::Down},    {SDLK_RETURN, Key::Enter},   {SDLK_KP_ENTER, Key::Enter},
        {SDLK_BACKSPACE, Key::Backspace}};
    return bindings;
}

std::optional<Key> DesktopHost::ToKey(SDL_Keycode key) const {
    for (const KeyBinding& binding : KeyBindings) {
        if (binding.Keyboard == key) return binding.Reported;
    }
    return std::nullopt;
}

void DesktopHost::ConnectEngineInput() {
    // The window counts y down from the top; the UI counts it up from the bottom.
    auto toScreen = [this](glm::vec2 position) {
        // With a drawable height of 720, a pointer at y 100 becomes y 620. The height is read for
        // each event, so it follows a resize.
        return glm::vec2(position.x, static_cast<float>(_window->DrawableSize().y) - position.y);
    };
    Input.PointerDown = [toScreen](glm::vec2 position, int pointer) {
        // The current UI is looked up for each event, so it may be created or replaced after Open;
        // without one the event is dropped.
        if (UISystem* ui = UISystem::Current()) ui->PointerDown(toScreen(position), pointer);
    };
    Input.PointerMove = [toScreen](glm::vec2 position, int pointer) {
        if (UISystem* ui = UISystem::Current()) ui->PointerMove(toScreen(position), pointer);
    };
    Input.PointerUp = [toScreen](glm::vec2 position, int pointer) {
        if (UISystem* ui = UISystem::Current()) ui->PointerUp(toScreen(position), pointer);
    };
    Input.Key = [this](SDL_Keycode sdlKey, bool down) { ReportKey(sdlKey, down); };
    Input.Text = [](std::string_view utf8) {
        if (UISystem* ui = UISystem::Current()) ui->TextInput(utf8);
    };
    Input.Resized = [](glm::ivec2 size) {
        // A size without area is ignored, and the screen keeps its last usable size.
        if (size.x > 0 && size.y > 0) Screen::SetSize(size.x, size.y);
    };
}

// Tracks keyboard keys, then derives the engine key from them. With Return and keypad Enter both
// down, releasing Return leaves the other in the list, so Key::Enter stays down until that one is
// released too.
void DesktopHost::ReportKey(SDL_Keycode sdlKey, bool down) {
    const std::optional<Key> key = ToKey(sdlKey);
    if (!key) return;
    const auto held = std::find(_heldKeys.begin(), _heldKeys.end(), sdlKey);
    // A repeated down event must not add the key twice, because a release erases one entry and the
    // rest would keep the key held.
    if (down && held == _heldKeys.end()) _heldKeys.push_back(sdlKey);
    if (!down && held != _heldKeys.end()) _heldKeys.erase(held);
    // Letting go of one of two keys that steer the same way keeps steering.
    const bool anyHeld =
        std::any_of(_heldKeys.begin(), _heldKeys.end(), [&](SDL_Keycode other) { return ToKey(other) == key; });
    Engine::Input::SetKey(*key, anyHeld);
    UISystem* ui = UISystem::Current();
    // Sent for every down event, even if the key is already held, unlike the state given to
    // SetKey.
    if (down && ui && (*key == Key::Enter || *key == Key::Backspace)) ui->KeyPress(*key);
}

// Text input (and the on-screen keyboard where there is one) is on only while a field is edited.
void DesktopHost::FollowTextInput() {
    // Compares what the UI wants with SDL's own state and acts only on a difference, so it can run
    // every frame. Without a current UI, text input is turned off.
    UISystem* ui = UISystem::Current();
    const bool wanted = ui && ui->WantsTextInput();
    if (wanted && !SDL_IsTextInputActive()) SDL_StartTextInput();
    if (!wanted && SDL_IsTextInputActive()) SDL_StopTextInput();
}

IClock& DesktopHost::FrameClock() const { return _clock ? *_clock : Clock::Current(); }

double DesktopHost::FramePeriod() const {
    // A target of zero or less falls back to the default, giving a period of 1/60 second, and the
    // division below never meets zero.
    const int rate = Time::TargetFrameRate() > 0 ? Time::TargetFrameRate() : DEFAULT_FRAME_RATE;
    return 1.0 / rate;
}

// Vsync alone keeps time only on a display that refreshes at the target rate; the offscreen
// driver reports no rate and waits for nothing.
bool DesktopHost::VSyncPacesFrames() const {
    const int rate = Time::TargetFrameRate() > 0 ? Time::TargetFrameRate() : DEFAULT_FRAME_RATE;
    const int refresh = _window->RefreshRate();
    // One hertz of slack lets a display reporting 59 pace a target of 60; one at 144 does not, and
    // Run then sleeps instead.
    return _window->VSync() && refresh > 0 && std::abs(refresh - rate) <= 1;
}

// Whichever limit is reached first ends the run. Frames are counted over all runs of the host,
// whereas the seconds start anew with each Run.
bool DesktopHost::ReachedQuitOption(double secondsRun) const {
    if (_options.QuitAfterFrames && _framesRun >= *_options.QuitAfterFrames) return true;
    return _options.QuitAfterSeconds && secondsRun >= *_options.QuitAfterSeconds;
}

bool DesktopHost::TakeScreenshot() {
    // No screenshot asked for counts as success, so only a failed write changes the exit code.
    if (!_options.ScreenshotPath) return true;
    const bool written = _renderer->Screenshot().WritePng(*_options.ScreenshotPath);
    if (written) Log::Info(fmt::format("Screenshot written to {}", _options.ScreenshotPath->string()));
    return written;
}

int DesktopHost::Run(Application& app) {
    if (!IsOpen()) {
        Log::Error("DesktopHost: Run before the window is open");
        return EXIT_CODE_FAILED;
    }
    // The scene draws in the loop's draw phase, inside Tick: after BeginFrame, before the UI.
    SceneRenderer sceneRenderer(*_renderer);
    app.AddSystem(sceneRenderer, {FramePhase::Draw});
    // The application refers to a local object, so it must be removed on every way out of Run,
    // exceptions included. Declared after sceneRenderer, this guard is destroyed before it.
    struct Leave {
        Application& App;
        SceneRenderer& System;
        ~Leave() { App.RemoveSystem(System); }
    } leave{app, sceneRenderer};
    IClock& clock = FrameClock();
    FramePacer pacer(clock);
    const double start = clock.RealtimeSeconds();
    double previous = start;
    bool screenshotWritten = true;
    for (bool last = false; !last;) {
        const double now = clock.RealtimeSeconds();
        const float measured = static_cast<float>(now - previous);
        // The host's first frame has no earlier one to measure against, so it ticks by one nominal
        // period. Later a stall of 2 seconds still ticks by only 0.1.
        const float delta = _framesRun == 0 ? static_cast<float>(FramePeriod()) : std::min(measured, MAX_FRAME_DELTA);
        previous = now;

        FollowTextInput();
        _window->PumpEvents(*this);
        // Read after the events, so a resize handled in this frame already sets the size it is
        // drawn at.
        const glm::ivec2 size = _window->DrawableSize();
        _renderer->BeginFrame(size, ClearColour);
        app.Tick(delta);
        // A minimised window has no area to lay the UI out in.
        if (size.x > 0 && size.y > 0) DrawUI(size);
        ++_framesRun;

        // The frame in which the quit comes is still drawn, so a screenshot always has one.
        last = _window->QuitRequested() || app.QuitRequested() ||
               ReachedQuitOption(clock.RealtimeSeconds() - start);
        // Taken before EndFrame shows the frame, because a back buffer's contents are undefined
        // once it has been swapped.
        if (last) screenshotWritten = TakeScreenshot();
        _renderer->EndFrame();
        // Sleeping on top of a matching vsync would wait twice, and the last frame has no
        // successor to wait for.
        if (!last && !VSyncPacesFrames()) pacer.Wait(FramePeriod());
    }
    return screenshotWritten ? EXIT_CODE_OK : EXIT_CODE_FAILED;
}

void DesktopHost::DrawUI(glm::ivec2 size) {
    // Textures before the draw lists: these take the ids the atlas and sprites hold now.
    _renderer->UploadFontAtlas(UIRenderer::FontAtlas());
    _sprites.Sync(_ui.Sprites(), *_renderer);
    // A UIDrawData hook replaces the host's own canvases for the frame, while the overlay is a
    // separate pass that comes second and so lies on top.
    _renderer->DrawUI(UIDrawData ? UIDrawData() : _ui.BuildDrawData(size.x, size.y));
    if (OverlayDrawData) _renderer->DrawUI(OverlayDrawData());
}

void DesktopHost::OnResized(glm::ivec2 drawableSize) {
    // Calling an empty std::function throws, so this handler and those below test their hook
    // first.
    if (Input.Resized) Input.Resized(drawableSize);
}

void DesktopHost::OnPointerDown(glm::vec2 position, int pointer) {
    if (Input.PointerDown) Input.PointerDown(position, pointer);
}

void DesktopHost::OnPointerMove(glm::vec2 position, int pointer) {
    if (Input.PointerMove) Input.PointerMove(position, pointer);
}

void DesktopHost::OnPointerUp(glm::vec2 position, int pointer) {
    if (Input.PointerUp) Input.PointerUp(position, pointer);
}

void DesktopHost::OnKey(SDL_Keycode key, bool down) {
    // Unbound keys reach the hook too; the bindings are applied later, in ReportKey.
    if (Input.Key) Input.Key(key, down);
}

void DesktopHost::OnTextInput(std::string_view utf8) {
    if (Input.Text) Input.Text(utf8);
}

} // namespace Engine

/*
 * Opens an SDL window with a usable OpenGL context and turns SDL's events into pointer, key, text
 * and window callbacks. Open picks the video driver, starts SDL's video and tries each context
 * request in turn; the destructor undoes whatever part of that succeeded. PumpEvents hands every
 * pending event to Dispatch, which converts positions to drawable pixels and keeps the record of
 * pressed pointers. That record pairs the callbacks: moves and releases are reported just for
 * pointers held down, and losing the focus releases them all.
 */
#include "engine/Platform/Window.h"

#include "engine/Core/Log.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <utility>

namespace Engine {

namespace {

// SDL's drivers that draw nowhere. They run only when asked for by name.
bool IsVirtualDriver(std::string_view name) { return name == "offscreen" || name == "dummy" || name == "evdev"; }

// Left to itself, SDL falls back to its offscreen driver when no display answers, and the game
// would run in a window nobody can see. Unless a driver is named, only real displays are tried.
void PreferRealDisplays() {
    // SDL_GetHint also sees the SDL_VIDEODRIVER environment variable, so a driver named there ends
    // the search here.
    const char* chosen = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (chosen && *chosen) return;
    std::string drivers;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const char* name = SDL_GetVideoDriver(i);
        if (!name || IsVirtualDriver(name)) continue;
        if (!drivers.empty()) drivers += ',';
        drivers += name;
    }
    // SDL tries the comma-separated names in order. With no real driver built in, the hint stays
    // unset and SDL chooses for itself.
    if (!drivers.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
}

struct ContextRequest {
    int Profile;
    int Major;
    int Minor;
};

// 3.3 core first; drivers answer it with their newest compatible core version. GL ES 3 is the
// last resort for drivers that offer nothing else.
constexpr std::array<ContextRequest, 2> CONTEXT_REQUESTS{{
    {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3},
    {SDL_GL_CONTEXT_PROFILE_ES, 3, 0},
}};

// The attributes are global to SDL and outlast a failed attempt, so each request starts from a
// reset. They must be set before the window is created, because its pixel format is chosen from
// them.
void RequestContext(const ContextRequest& request) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, request.Profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, request.Major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, request.Minor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

// Needs a current context, which SDL_GL_CreateContext has just provided. Epoxy gives the version
// as ten times the major plus the minor, so 3.3 reads as 33 and ES 3.0 as 30.
bool ContextIsUsable() {
    const int version = epoxy_gl_version();
    return epoxy_is_desktop_gl() ? version >= 33 : version >= 30;
}

// glGetString can return null, which a std::string must not be built from.
std::string GLString(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "?";
}

void Fail(const std::string& reason, std::string* failure) {
    Log::Error(reason);
    if (failure) *failure = reason;
}

std::string NoDisplay(std::string_view error) {
    return fmt::format("No display available: {}. {}", error.empty() ? "unknown error" : error,
                       Window::NO_DISPLAY_HINT);
}

} // namespace

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string* failure) {
    PreferRealDisplays();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Fail(NoDisplay(SDL_GetError()), failure);
        return nullptr;
    }
    // From here on an early return destroys this object, and the destructor stops the video
    // because _videoStarted is set. The private constructor rules out std::make_unique.
    std::unique_ptr<Window> window(new Window());
    window->_videoStarted = true;
    window->_videoDriver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?";

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN;
    if (settings.Resizable) flags |= SDL_WINDOW_RESIZABLE;
    bool anyWindow = false;
    std::string lastError;
    // Each round makes a new window, since one created for the core request may not suit an ES
    // context. The handles are stored in the object on success alone; a failed round frees its
    // own.
    for (const ContextRequest& request : CONTEXT_REQUESTS) {
        RequestContext(request);
        SDL_Window* handle = SDL_CreateWindow(settings.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                              settings.Width, settings.Height, flags);
        if (!handle) {
            lastError = SDL_GetError();
            continue;
        }
        // Remembers that a display answered, so that a later failure is blamed on OpenGL rather
        // than on a missing display.
        anyWindow = true;
        SDL_GLContext context = SDL_GL_CreateContext(handle);
        if (context && ContextIsUsable()) {
            window->_window = handle;
            window->_context = context;
            break;
        }
        // The text is copied before the clean-up below: GL_VERSION can be read only while the
        // context exists, and later SDL calls may replace the error.
        lastError = context ? fmt::format("the driver gave OpenGL {}", GLString(GL_VERSION)) : SDL_GetError();
        if (context) SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(handle);
    }
    if (!window->_window) {
        Fail(anyWindow ? fmt::format("No OpenGL 3.3 or OpenGL ES 3 context: {}", lastError) : NoDisplay(lastError),
             failure);
        return nullptr;
    }

    window->_gles = !epoxy_is_desktop_gl();
    window->_glVersion = GLString(GL_VERSION) + " (" + GLString(GL_RENDERER) + ")";
    // Zero means the driver accepted the interval; otherwise the window still opens, with VSync()
    // false.
    window->_vsync = SDL_GL_SetSwapInterval(1) == 0;
    const glm::ivec2 drawable = window->DrawableSize();
    Log::Info(fmt::format("Window {}x{} on the {} video driver, OpenGL {}", drawable.x, drawable.y,
                          window->_videoDriver, window->_glVersion));
    return window;
}

// The reverse of the order in Open: the context goes before its window, and both before the video
// subsystem.
Window::~Window() {
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
    if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::Size() const {
    int width = 0, height = 0;
    SDL_GetWindowSize(_window, &width, &height);
    return {width, height};
}

glm::ivec2 Window::DrawableSize() const {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(_window, &width, &height);
    return {width, height};
}

// A 1280x720 window with a 2560x1440 drawable gives (2, 2), so ToPixels turns the mouse position
// (100, 50) into (200, 100). The guard avoids a division by zero.
glm::vec2 Window::PixelScale() const {
    const glm::ivec2 size = Size();
    if (size.x <= 0 || size.y <= 0) return {1, 1};
    return glm::vec2(DrawableSize()) / glm::vec2(size);
}

int Window::RefreshRate() const {
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(_window, &mode) != 0) return 0;
    return mode.refresh_rate;
}

glm::vec2 Window::ToPixels(int x, int y) const { return glm::vec2(x, y) * PixelScale(); }

// SDL gives finger positions as fractions of the window, so they scale by the drawable's size: x =
// 0.5 on a 2560-pixel drawable is 1280.
glm::vec2 Window::FingerToPixels(float x, float y) const { return glm::vec2(x, y) * glm::vec2(DrawableSize()); }

void Window::SwapBuffers() { SDL_GL_SwapWindow(_window); }

void Window::PumpEvents(IWindowEvents& events) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Dispatch(event, events);
}

// Ends every press at its last known position. The real releases may still arrive later; they find
// nothing held and are dropped, so no pointer goes up twice.
void Window::ReleasePointers(IWindowEvents& events) {
    if (_mouseDown) {
        _mouseDown = false;
        events.OnPointerUp(_mousePosition, IWindowEvents::MOUSE_POINTER);
    }
    // Emptied before the calls, so a handler that pumps again finds nothing held.
    const std::vector<HeldFinger> fingers = std::exchange(_fingers, {});
    for (const HeldFinger& finger : fingers) events.OnPointerUp(finger.Position, finger.Pointer);
}

// Both ids are compared because a finger id means something only within its touch device. The
// pointer leads into _fingers and is invalid once an element is added or erased.
Window::HeldFinger* Window::FindFinger(const SDL_TouchFingerEvent& finger) {
    for (HeldFinger& held : _fingers) {
        if (held.Touch == finger.touchId && held.Finger == finger.fingerId) return &held;
    }
    return nullptr;
}

// With pointers 1 and 3 held, the next finger gets 2. The loop ends because each held finger takes
// one id.
int Window::FreeFingerPointer() const {
    for (int pointer = IWindowEvents::MOUSE_POINTER + 1;; ++pointer) {
        const bool taken = std::any_of(_fingers.begin(), _fingers.end(),
                                       [pointer](const HeldFinger& held) { return held.Pointer == pointer; });
        if (!taken) return pointer;
    }
}

void Window::DispatchFinger(const SDL_TouchFingerEvent& finger, IWindowEvents& events) {
    const glm::vec2 position = FingerToPixels(finger.x, finger.y);
    HeldFinger* held = FindFinger(finger);
    if (finger.type == SDL_FINGERDOWN) {
        // A down we already hold (its up was lost) presses again under the same id.
        if (!held) held = &_fingers.emplace_back(HeldFinger{finger.touchId, finger.fingerId, FreeFingerPointer(), {}});
        // Stored before the handler runs, so a release forced from inside it reports the newest
        // position.
        held->Position = position;
        events.OnPointerDown(position, held->Pointer);
    } else if (held && finger.type == SDL_FINGERMOTION) {
        held->Position = position;
        events.OnPointerMove(position, held->Pointer);
    } else if (held && finger.type == SDL_FINGERUP) {
        // The id is copied first because erasing leaves `held` invalid. Erasing before the call
        // means the handler sees the finger as already up.
        const int pointer = held->Pointer;
        _fingers.erase(_fingers.begin() + (held - _fingers.data()));
        events.OnPointerUp(position, pointer);
    }
}

void Window::Dispatch(const SDL_Event& event, IWindowEvents& events) {
    switch (event.type) {
    case SDL_QUIT:
        // Set before the call, so QuitRequested() is already true inside OnQuit.
        _quitRequested = true;
        events.OnQuit();
        break;
    case SDL_WINDOWEVENT:
        // The event carries window units, so the drawable's size is asked for instead.
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) events.OnResized(DrawableSize());
        // A press must not outlive the focus: the release would never come.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleasePointers(events);
        break;
    case SDL_MOUSEBUTTONDOWN:
        // Touches arrive as finger events too; their made-up mouse twins are dropped.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
        // A second down without an up between is ignored, which keeps downs and ups in pairs.
        if (_mouseDown) break;
        _mouseDown = true;
        _mousePosition = ToPixels(event.button.x, event.button.y);
        events.OnPointerDown(_mousePosition, IWindowEvents::MOUSE_POINTER);
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID || !_mouseDown) break;
        _mousePosition = ToPixels(event.motion.x, event.motion.y);
        events.OnPointerMove(_mousePosition, IWindowEvents::MOUSE_POINTER);
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
        // The press may already have been ended by a loss of focus.
        if (!_mouseDown) break;
        _mouseDown = false;
        _mousePosition = ToPixels(event.button.x, event.button.y);
        events.OnPointerUp(_mousePosition, IWindowEvents::MOUSE_POINTER);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        DispatchFinger(event.tfinger, events);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (event.key.repeat) break;
        events.OnKey(event.key.keysym.sym, event.type == SDL_KEYDOWN);
        break;
    case SDL_TEXTINPUT:
        events.OnTextInput(event.text.text);
        break;
    default:
        break;
    }
}

} // namespace Engine

#pragma once
#include <glm/vec2.hpp>

#include <SDL_events.h>
#include <SDL_keycode.h>

#include <memory>
#include <string>
#include <string_view>

struct SDL_Window;

namespace Engine {

struct WindowSettings {
    // Empty: the desktop host puts the installed `ApplicationInfo` title here.
    std::string Title;
    // Landscape, as the game is laid out.
    int Width = 1280;
    int Height = 720;
    bool Resizable = true;
};

// What the window reports while its events are pumped. Positions are in the frame's pixels
// (the drawable, which differs from window units on high-density screens), from the top left,
// y down. The mouse's left button and the first finger down are both "the pointer"; the
// pointer only moves while it is pressed, as a finger does.
class IWindowEvents {
public:
    virtual ~IWindowEvents() = default;
    virtual void OnQuit() {}
    virtual void OnResized(glm::ivec2 drawableSize) {}
    virtual void OnPointerDown(glm::vec2 position) {}
    virtual void OnPointerMove(glm::vec2 position) {}
    virtual void OnPointerUp(glm::vec2 position) {}
    // Repeats of a held key are not reported: only the changes.
    virtual void OnKey(SDL_Keycode key, bool down) {}
    virtual void OnTextInput(std::string_view utf8) {}
};

// The desktop window with its OpenGL context (3.3 core asked for; whatever compatible version
// the driver gives is taken, with GL ES 3 as the last resort). Without a display it does not
// open: it logs why and how to run without one.
class Window {
public:
    static constexpr const char* NO_DISPLAY_HINT = "Set SDL_VIDEODRIVER=offscreen to run without one.";

    // Null when the window or its GL context cannot be made; the reason is logged at error
    // level and also stored in `failure` when given.
    static std::unique_ptr<Window> Open(const WindowSettings& settings = {}, std::string* failure = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    glm::ivec2 Size() const;          // window units
    glm::ivec2 DrawableSize() const;  // pixels of the frame
    // Drawable pixels per window unit.
    glm::vec2 PixelScale() const;

    // Reads every pending event and reports it; `QuitRequested` stays set after a quit.
    void PumpEvents(IWindowEvents& events);
    // Reports one event; the pump uses it, and tests feed it made-up events.
    void Dispatch(const SDL_Event& event, IWindowEvents& events);
    bool QuitRequested() const { return _quitRequested; }

    void SwapBuffers();
    bool VSync() const { return _vsync; }
    // The display's refresh rate in Hz, 0 when unknown (as on the offscreen driver).
    int RefreshRate() const;

    // Which SDL video driver and GL version this window runs on, for the log.
    const std::string& VideoDriver() const { return _videoDriver; }
    const std::string& GLVersion() const { return _glVersion; }
    bool IsGLES() const { return _gles; }

    SDL_Window* Handle() const { return _window; }

private:
    Window() = default;
    glm::vec2 ToPixels(int x, int y) const;
    glm::vec2 FingerToPixels(float x, float y) const;
    void ReleasePointer(IWindowEvents& events);

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _videoStarted = false;
    bool _quitRequested = false;
    bool _vsync = false;
    bool _gles = false;
    std::string _videoDriver;
    std::string _glVersion;

    // The pointer: held by the mouse or by one finger at a time.
    enum class PointerOwner { None, Mouse, Finger };
    PointerOwner _pointerOwner = PointerOwner::None;
    SDL_FingerID _pointerFinger = 0;
    glm::vec2 _pointerPosition{0, 0};
};

} // namespace Engine

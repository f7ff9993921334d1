#pragma once
#include <glm/vec2.hpp>

#include <SDL_events.h>
#include <SDL_keycode.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Window;

namespace Engine {

/// How the window opens.
struct WindowSettings {
    /// The title bar's text. Empty: the desktop host puts the installed `ApplicationInfo` title here.
    std::string Title;
    /// Width in window units; landscape, as the game is laid out.
    int Width = 1280;
    /// Height in window units.
    int Height = 720;
    /// Whether the user may resize it.
    bool Resizable = true;
};

// What the window reports while its events are pumped. Positions are in the frame's pixels
// (the drawable, which differs from window units on high-density screens), from the top left,
// y down. Pointers are told apart by id: the mouse's left button is `MOUSE_POINTER`, and each
// finger on the screen has an id of its own from 1 up while it is down (the lowest free one), so
// a thumb on the joystick and a finger on a button are two pointers. A pointer only moves while
// it is pressed, as a finger does.
// @warning Handlers run inside PumpEvents and Dispatch: they must not destroy the window.
class IWindowEvents {
public:
    /// The pointer id of the mouse's left button.
    static constexpr int MOUSE_POINTER = 0;

    virtual ~IWindowEvents() = default;
    /// The user asked to close the window (QuitRequested() is set from now on).
    virtual void OnQuit() {}
    /// The frame's size changed, in pixels.
    virtual void OnResized(glm::ivec2 drawableSize) {}
    /// The pointer `pointer` went down at `position`.
    virtual void OnPointerDown(glm::vec2 position, int pointer) {}
    /// The pressed pointer `pointer` moved to `position`.
    virtual void OnPointerMove(glm::vec2 position, int pointer) {}
    /// The pointer `pointer` went up at `position`; also, for every pressed pointer, when the
    /// window loses the focus.
    virtual void OnPointerUp(glm::vec2 position, int pointer) {}
    /// A key went down or up; repeats of a held key are not reported, only the changes.
    virtual void OnKey(SDL_Keycode key, bool down) {}
    /// Text typed, in UTF-8; valid only during the call.
    virtual void OnTextInput(std::string_view utf8) {}
};

// The desktop window with its OpenGL context (3.3 core asked for; whatever compatible version
// the driver gives is taken, with GL ES 3 as the last resort). Without a display it does not
// open: it logs why and how to run without one.
class Window {
public:
    /// What the message of a missing display ends with.
    static constexpr const char* NO_DISPLAY_HINT = "Set SDL_VIDEODRIVER=offscreen to run without one.";

    /// Opens the window with its context current on this thread. Null when the window or its GL
    /// context cannot be made; the reason is logged at error level and also stored in `failure`
    /// when given. Only real displays are tried unless SDL_VIDEODRIVER names a driver.
    /// @warning Starts SDL's video; the GL context belongs to the calling thread, and every GL
    /// object must go before the window does.
    static std::unique_ptr<Window> Open(const WindowSettings& settings = {}, std::string* failure = nullptr);
    /// Closes the context and the window, and stops SDL's video.
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// The size in window units.
    glm::ivec2 Size() const;
    /// The size of the frame, in pixels.
    glm::ivec2 DrawableSize() const;
    /// Drawable pixels per window unit; (1, 1) while the window has no size.
    glm::vec2 PixelScale() const;

    /// Reads every pending event and reports it; `QuitRequested` stays set after a quit.
    void PumpEvents(IWindowEvents& events);
    /// Reports one event; the pump uses it, and tests feed it made-up events.
    void Dispatch(const SDL_Event& event, IWindowEvents& events);
    /// Whether the user has asked to close the window.
    bool QuitRequested() const { return _quitRequested; }

    /// Shows the frame drawn; waits for the display's refresh when VSync() is on.
    void SwapBuffers();
    /// Whether swaps wait for the display's refresh.
    bool VSync() const { return _vsync; }
    /// The display's refresh rate in Hz, 0 when unknown (as on the offscreen driver).
    int RefreshRate() const;

    /// Which SDL video driver this window runs on, for the log.
    const std::string& VideoDriver() const { return _videoDriver; }
    /// The GL version and renderer the driver gave, for the log.
    const std::string& GLVersion() const { return _glVersion; }
    /// Whether the context is GL ES rather than desktop GL.
    bool IsGLES() const { return _gles; }

    /// SDL's own window.
    /// @warning Owned by this object: never destroy it, and never keep it past the window.
    SDL_Window* Handle() const { return _window; }

private:
    Window() = default;
    glm::vec2 ToPixels(int x, int y) const;
    glm::vec2 FingerToPixels(float x, float y) const;
    void DispatchFinger(const SDL_TouchFingerEvent& finger, IWindowEvents& events);
    void ReleasePointers(IWindowEvents& events);

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _videoStarted = false;
    bool _quitRequested = false;
    bool _vsync = false;
    bool _gles = false;
    std::string _videoDriver;
    std::string _glVersion;

    // A finger that is down, with the pointer id it was given and where it was last.
    struct HeldFinger {
        SDL_TouchID Touch;
        SDL_FingerID Finger;
        int Pointer;
        glm::vec2 Position;
    };
    HeldFinger* FindFinger(const SDL_TouchFingerEvent& finger);
    int FreeFingerPointer() const;

    bool _mouseDown = false;
    glm::vec2 _mousePosition{0, 0};
    std::vector<HeldFinger> _fingers;
};

} // namespace Engine

#pragma once
// A window on SDL's offscreen driver with a GL renderer on it, for the tests that draw: whatever
// display there is, the picture stays off screen. A fixture derives from it and skips where there
// is no GL:
//
//     void SetUp() override {
//         std::string why;
//         if (!OpenOffscreen(why)) GTEST_SKIP() << "no OpenGL context here: " << why;
//     }
#include "support/ScopedEnvironment.h"

#include "engine/Platform/Window.h"
#include "engine/Render/GLRenderer.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace TestSupport {

class OffscreenGL {
public:
    /// Opens the window and its renderer; false (with the reason in `why`) where GL is missing.
    bool OpenOffscreen(std::string& why) {
        Environment.Set("SDL_VIDEODRIVER", "offscreen");
        TheWindow = Engine::Window::Open({}, &why);
        if (!TheWindow) return false;
        Renderer = std::make_unique<Engine::GLRenderer>([this] { TheWindow->SwapBuffers(); });
        Size = TheWindow->DrawableSize();
        return true;
    }
    /// The renderer goes before the window whose context it draws in.
    void CloseOffscreen() {
        Renderer.reset();
        TheWindow.reset();
    }
    ~OffscreenGL() { CloseOffscreen(); }

    /// The window's pixel where a world point shows through a camera's `viewProjection`, rows
    /// counted from the top.
    glm::ivec2 PixelOf(glm::vec3 world, const glm::mat4& viewProjection) const {
        const glm::vec4 clip = viewProjection * glm::vec4(world, 1.0f);
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        return {int((ndc.x * 0.5f + 0.5f) * float(Size.x)), int((0.5f - ndc.y * 0.5f) * float(Size.y))};
    }

    ScopedEnvironment Environment;
    std::unique_ptr<Engine::Window> TheWindow;
    std::unique_ptr<Engine::GLRenderer> Renderer;
    /// The drawable size of the window, in pixels.
    glm::ivec2 Size{0, 0};
};

} // namespace TestSupport

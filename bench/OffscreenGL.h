#pragma once
// The benchmarks' drawing surface: one 1280×720 window on SDL's offscreen driver (a software
// renderer where there is no GPU) with a GL renderer, made on first use and kept for the run;
// and the cost of a bare frame on it, to set a drawn frame beside.
#include "engine/Platform/Window.h"
#include "engine/Render/GLRenderer.h"

#include <epoxy/gl.h>

#include <chrono>
#include <cstdlib>
#include <memory>

namespace BenchSupport {

struct OffscreenGL {
    std::unique_ptr<Engine::Window> TheWindow;
    std::unique_ptr<Engine::GLRenderer> Renderer;
};

/// The run's window and renderer; `Renderer` is null where there is no GL.
inline OffscreenGL& Offscreen() {
    static OffscreenGL gl = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        OffscreenGL made;
        made.TheWindow = Engine::Window::Open({.Title = "bench", .Width = 1280, .Height = 720, .Resizable = false});
        if (made.TheWindow) {
            Engine::Window* window = made.TheWindow.get();
            made.Renderer = std::make_unique<Engine::GLRenderer>([window] { window->SwapBuffers(); });
        }
        return made;
    }();
    return gl;
}

/// Milliseconds of a frame that only clears and presents, averaged over `frames`.
inline double BareFrameMs(Engine::GLRenderer& renderer, glm::ivec2 size, int frames = 30) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        renderer.BeginFrame(size, {0, 0, 0, 1});
        glFinish();
        renderer.EndFrame();
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / frames;
}

} // namespace BenchSupport

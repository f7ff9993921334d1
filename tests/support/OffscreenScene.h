#pragma once
// The offscreen GL window (see OffscreenGL) with the engine's scene renderer drawing in an
// application's Draw phase, for the tests that look at a drawn scene. A fixture skips where
// there is no GL:
//
//     if (!OpenScene(App, why)) GTEST_SKIP() << "no OpenGL context here: " << why;
#include "support/OffscreenGL.h"

#include "engine/App/Application.h"
#include "engine/Render/RenderList.h"
#include "engine/Render/SceneRenderer.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace TestSupport {

class OffscreenScene : public OffscreenGL {
public:
    /// Opens the window and draws `app`'s scene in its Draw phase; false (with the reason in
    /// `why`) where GL is missing.
    bool OpenScene(Engine::Application& app, std::string& why) {
        if (!OpenOffscreen(why)) return false;
        Scene = std::make_unique<Engine::SceneRenderer>(*Renderer);
        app.AddSystem(*Scene, {Engine::FramePhase::Draw});
        return true;
    }
    /// Takes the scene renderer out of `app` again (nothing where it never opened).
    void CloseScene(Engine::Application& app) {
        if (Scene) app.RemoveSystem(*Scene);
    }

    /// The last drawn frame's pixel where a world point shows, rows counted from the top.
    glm::ivec2 PixelOf(glm::vec3 world) const {
        const auto& list = Scene->LastList();
        return OffscreenGL::PixelOf(world, list.Projection * list.View);
    }

    /// Goes before the base's renderer, which it draws with.
    std::unique_ptr<Engine::SceneRenderer> Scene;
};

} // namespace TestSupport

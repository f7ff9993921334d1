#pragma once
// Frames of the game drawn offscreen as the desktop host draws them, for the tests that keep a
// picture: the scene through the main camera (where a scene renderer is open), then the UI over
// it. The scene is drawn in the frames asked for only, since drawing offscreen is slow. A fixture
// skips where there is no GL:
//
//     if (!OpenFrames(why)) GTEST_SKIP() << "no OpenGL context here: " << why;   // scene and UI
//     if (!OpenOffscreen(why)) GTEST_SKIP() << "no OpenGL context here: " << why; // the UI alone
#include "support/PastFirstRun.h"
#include "support/OffscreenScene.h"

#include "GameRuntime.h"

#include "engine/App/Application.h"
#include "engine/Core/Log.h"
#include "engine/Platform/ScopedPlatformSandbox.h"
#include "engine/Render/Bitmap.h"
#include "engine/Render/SpriteTextures.h"
#include "engine/Scene/GameObject.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UIRenderer.h"
#include "engine/UI/UITesting.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace TestSupport {

class OffscreenFrames : public OffscreenScene {
public:
    /// Opens the window, its renderer and a scene renderer that draws in `DrawFrame` alone; false
    /// (with the reason in `why`) where GL is missing.
    bool OpenFrames(std::string& why) {
        if (!OpenOffscreen(why)) return false;
        Scene = std::make_unique<Engine::SceneRenderer>(*Renderer);
        return true;
    }

    /// Steps `app` by one frame of `delta` seconds and keeps its picture.
    Engine::Bitmap DrawFrame(Engine::Application& app, float delta) {
        if (Scene) app.AddSystem(*Scene, {Engine::FramePhase::Draw});
        Renderer->BeginFrame(Size, {0, 0, 0, 1});
        app.Tick(delta);
        Renderer->UploadFontAtlas(Engine::UIRenderer::FontAtlas());
        Sprites.Sync(Ui.Sprites(), *Renderer);
        Renderer->DrawUI(Ui.BuildDrawData(Size.x, Size.y));
        Engine::Bitmap shot = Renderer->Screenshot();
        Renderer->EndFrame();
        if (Scene) app.RemoveSystem(*Scene);
        return shot;
    }

    /// The colour of a UI object at a share of its rectangle from its bottom left: the UI counts
    /// up from the bottom, the picture's rows down from the top.
    glm::u8vec4 UiPixel(const Engine::Bitmap& shot, Engine::GameObject& object, glm::vec2 share = {0.5f, 0.5f}) const {
        const Engine::Rect rect = object.GetComponent<Engine::RectTransform>()->ScreenRect();
        const glm::vec2 point = rect.Min() + rect.Size() * share;
        return shot.Pixel(static_cast<int>(point.x), Size.y - 1 - static_cast<int>(point.y));
    }
    /// The same for the object at `path` below `root`; a failure where there is none.
    glm::u8vec4 UiPixel(const Engine::Bitmap& shot, Engine::GameObject& root, std::string_view path,
                        glm::vec2 share = {0.5f, 0.5f}) const {
        Engine::GameObject* object = Engine::UITesting::FindByPath(root, path);
        EXPECT_NE(object, nullptr) << path;
        return object ? UiPixel(shot, *object, share) : glm::u8vec4{};
    }

    /// Hands the sprites' textures back; the sprites are the process's, their textures this renderer's.
    void ReleaseSprites() {
        if (Renderer) Sprites.Release(Ui.Sprites(), *Renderer);
    }
    ~OffscreenFrames() { ReleaseSprites(); }

    Engine::UIRenderer Ui;
    Engine::SpriteTextures Sprites;
};

// The real game on the offscreen window, made once GL is there, every frame drawn: for the
// pictures of the menus and the windows over them.
class OffscreenGame : public OffscreenFrames {
public:
    static constexpr float FRAME = 1.0f / 60.0f;

    /// Opens the window and makes the game (not started); false where GL is missing.
    bool OpenGame(std::string& why) {
        if (!OpenOffscreen(why)) return false;
        App = std::make_unique<Engine::Application>();
        Game = std::make_unique<GameRuntime>(*App, false);
        return true;
    }
    /// The game goes before the window it draws in.
    void CloseGame() {
        ReleaseSprites();
        Game.reset();
        App.reset();
        CloseOffscreen();
    }

    /// One frame of the game, drawn.
    Engine::Bitmap Frame() { return DrawFrame(*App, FRAME); }
    /// Drawn frames until `done`, for at most `seconds`.
    bool RunUntil(const std::function<bool()>& done, float seconds = 10) {
        for (float t = 0; t < seconds; t += FRAME) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    Engine::ScopedPlatformSandbox Sandbox;
    TestSupport::PastFirstRun FirstRun;
    Engine::ScopedLogCapture Log;
    std::unique_ptr<Engine::Application> App;
    std::unique_ptr<GameRuntime> Game;
};

} // namespace TestSupport

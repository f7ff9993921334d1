/*
 * Drives real SDL key events through a desktop host and reads back the steering axes, with the
 * letters bound by the game and the arrows known to the host. Each case presses its keys in one
 * frame, releases some in the next and compares the axes. It then lets go of all its keys, because
 * the input state is shared between cases and a key left down would steer the next one.
 */
#include "GameMain.h"

#include "engine/App/Application.h"
#include "engine/Input/Input.h"
#include "support/ScopedEnvironment.h"
#include "support/SdlEvents.h"

#include <SDL.h>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>

#include <vector>

namespace {

namespace SdlEvents = TestSupport::SdlEvents;

// Keys pressed in order, then some of them let go, and where the keyboard then steers.
struct SteerCase {
    const char* Name;
    std::vector<SDL_Keycode> Pressed;
    std::vector<SDL_Keycode> Released;
    glm::vec2 Axes;
};

TEST(GameKeysSteerTest, TheLettersAndTheArrowsSteerAlikeAndTogether) {
    TestSupport::ScopedEnvironment environment;
    // Set before the host opens, as SDL reads this variable when its video subsystem starts.
    environment.Set("SDL_VIDEODRIVER", "offscreen");
    Engine::Input::Reset();
    const std::vector<SteerCase> cases{
        {"W", {SDLK_w}, {}, {0, 1}},
        {"A", {SDLK_a}, {}, {-1, 0}},
        {"S", {SDLK_s}, {}, {0, -1}},
        {"D", {SDLK_d}, {}, {1, 0}},
        {"W and D", {SDLK_w, SDLK_d}, {}, {1, 1}},
        {"up arrow", {SDLK_UP}, {}, {0, 1}},
        {"W against the down arrow", {SDLK_w, SDLK_DOWN}, {}, {0, 0}},
        {"A against D", {SDLK_a, SDLK_d}, {}, {0, 0}},
        {"W and the up arrow, W let go", {SDLK_w, SDLK_UP}, {SDLK_w}, {0, 1}},
        {"the left arrow and A, the arrow let go", {SDLK_LEFT, SDLK_a}, {SDLK_LEFT}, {-1, 0}},
        {"S and the down arrow, both let go", {SDLK_s, SDLK_DOWN}, {SDLK_DOWN, SDLK_s}, {0, 0}},
    };
    Engine::DesktopOptions options;
    options.QuitAfterFrames = 1;  // every run is one frame, which pumps the queued keys
    Engine::DesktopHost host(options);
    if (!host.Open()) GTEST_SKIP() << "no window here";
    // The bindings must be in place before the first run, or the letter events would not be
    // reported as arrows.
    for (const Engine::KeyBinding& binding : GameKeyBindings()) host.KeyBindings.push_back(binding);
    Engine::Application app;
    auto runWith = [&](const std::vector<SDL_Keycode>& keys, Uint32 type) {
        for (SDL_Keycode key : keys) {
            // SDL_PushEvent copies the event into its queue, so a local variable is enough.
            SDL_Event event = SdlEvents::Key(type, key);
            SDL_PushEvent(&event);
        }
        host.Run(app);
    };
    for (const SteerCase& c : cases) {
        runWith(c.Pressed, SDL_KEYDOWN);
        // With W and the up arrow pressed and W released, the up arrow still holds the axis at 1.
        // An empty list still runs a frame and leaves the axes as they were.
        runWith(c.Released, SDL_KEYUP);
        EXPECT_EQ(Engine::Input::GetAxis(Engine::Input::HORIZONTAL), c.Axes.x) << c.Name;
        EXPECT_EQ(Engine::Input::GetAxis(Engine::Input::VERTICAL), c.Axes.y) << c.Name;
        // This uses the pressed list, so keys released above get a second key-up, which must not
        // push an axis away from zero.
        runWith(c.Pressed, SDL_KEYUP);  // every key up before the next case
        EXPECT_EQ(Engine::Input::GetAxis(Engine::Input::HORIZONTAL), 0.0f) << c.Name;
        EXPECT_EQ(Engine::Input::GetAxis(Engine::Input::VERTICAL), 0.0f) << c.Name;
    }
    // The input state is static and would otherwise carry over into later tests in the same
    // process.
    Engine::Input::Reset();
}

} // namespace

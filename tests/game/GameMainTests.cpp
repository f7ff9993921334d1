/*
 * Checks the key lookup alone, without a window or events, by comparing a host that has the game's
 * bindings with one that has none.
 */
#include "GameMain.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using Engine::DesktopHost;
using Engine::Key;

TEST(GameKeysTest, TheLettersAreReportedAsTheArrowsOnlyOnceTheGameBindsThem) {
    struct Case {
        SDL_Keycode Sdl;
        Key Expected;
    };
    DesktopHost host;
    for (const Engine::KeyBinding& binding : GameKeyBindings()) host.KeyBindings.push_back(binding);
    for (Case c : {Case{SDLK_w, Key::Up}, Case{SDLK_a, Key::Left}, Case{SDLK_s, Key::Down}, Case{SDLK_d, Key::Right},
                   Case{SDLK_UP, Key::Up}, Case{SDLK_RETURN, Key::Enter}}) {
        EXPECT_EQ(host.ToKey(c.Sdl), c.Expected) << SDL_GetKeyName(c.Sdl);
        // A fresh host has no game bindings, so the letters must yield no key, while the up arrow
        // and Return are known without them.
        EXPECT_EQ(DesktopHost().ToKey(c.Sdl).has_value(), c.Sdl == SDLK_UP || c.Sdl == SDLK_RETURN) << SDL_GetKeyName(c.Sdl);
    }
}

} // namespace

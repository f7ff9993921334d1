#pragma once
#include "engine/Desktop/DesktopHost.h"

#include <vector>

// The desktop program: opens the window, starts the game and runs its frames until quit.
int RunGame(int argc, char** argv);

// The game's keys on top of the host's own: W, A, S and D are reported as the arrows are.
std::vector<Engine::KeyBinding> GameKeyBindings();

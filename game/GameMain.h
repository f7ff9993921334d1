#pragma once

// The desktop program: opens the window, starts the game and runs its frames until quit.
int RunGame(int argc, char** argv);

/*
 * Logs one notice that nothing is playable yet, then exits successfully.
 */
#include "engine/Core/Log.h"

int main() {
    Engine::Log::Info("Spellway: there is nothing to play yet; the window comes with the next update.");
    return 0;
}

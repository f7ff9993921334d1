#include "GameMain.h"

#include "GameRuntime.h"

#include "engine/App/Application.h"
#include "engine/App/DesktopHost.h"

int RunGame(int argc, char** argv) {
    Engine::DesktopCommandLine commandLine = Engine::DesktopHost::ParseCommandLine(argc, argv);
    // The help and the window's title name the game.
    Engine::ApplicationInfo::Install(GameRuntime::Info());
    if (auto exitCode = Engine::DesktopHost::HandleHelpAndErrors(commandLine, argv[0])) return *exitCode;
    Engine::DesktopHost host(commandLine.Options);
    if (!host.Open()) return Engine::DesktopHost::EXIT_CODE_NO_DISPLAY;
    Engine::Application application;
    GameRuntime game(application, true);
    game.Start();
    return host.Run(application);
}

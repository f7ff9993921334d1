#include "GameMain.h"

#include "Content/ContentCheck.h"
#include "Content/ContentFiles.h"
#include "GameRuntime.h"
#include "Services/Storage/StorageService.h"

#include "engine/App/Application.h"
#include "engine/Core/Log.h"
#include "engine/Platform/DataFolderLock.h"
#include "engine/Platform/LoadedLibraries.h"
#include "engine/Platform/PersistentDataFolder.h"
#include "engine/Platform/UserFolders.h"

#include <cstdio>

std::vector<Engine::KeyBinding> GameKeyBindings() {
    return {{SDLK_w, Engine::Key::Up}, {SDLK_a, Engine::Key::Left}, {SDLK_s, Engine::Key::Down}, {SDLK_d, Engine::Key::Right}};
}

int RunGame(int argc, char** argv) {
    Engine::DesktopCommandLine commandLine = Engine::DesktopHost::ParseCommandLine(argc, argv);
    if (commandLine.Options.ContentFolder) Content::ContentFiles::SetFolder(*commandLine.Options.ContentFolder);
    // The help and the window's title name the game.
    Engine::ApplicationInfo::Install(GameRuntime::Info());
    // Before anything reads the user's folders: the saves and settings live under this name.
    Engine::UserFolders::InstallApplicationId(GameRuntime::APPLICATION_ID);
    if (auto exitCode = Engine::DesktopHost::HandleHelpAndErrors(commandLine, argv[0])) return *exitCode;
    // Damaged content stops the program here, naming the file and what is wrong, rather than
    // leaving a game that cannot be played.
    if (auto fault = Content::ContentCheck::Run(Content::ContentFiles::Folder())) {
        std::fprintf(stderr, "%s\n", fault->Line().c_str());
        return Engine::DesktopHost::EXIT_CODE_FAILED;
    }
    // Before anything is read from the folder: a second copy must leave the first one's saves alone.
    const auto& dataFolder = Engine::PersistentDataFolder::Path();
    Engine::DataFolderLock lock = Engine::DataFolderLock::Take(dataFolder);
    if (lock.State() == Engine::DataFolderLock::Status::HeldElsewhere) {
        Engine::Log::Error("Spellway is already running on the data folder " + dataFolder.string() +
                           "; only one copy can run at a time");
        return Engine::DesktopHost::EXIT_CODE_FAILED;
    }
    // The saves themselves report what is wrong with the folder; the game still runs for the session.
    if (lock.State() == Engine::DataFolderLock::Status::Failed) Engine::Log::Warning("Data folder not locked: " + lock.Error());
    Services::Storage::StorageService::RemoveStaleTemporaries(lock);
    Engine::DesktopHost host(commandLine.Options);
    if (!host.Open()) return Engine::DesktopHost::EXIT_CODE_NO_DISPLAY;
    for (const Engine::KeyBinding& binding : GameKeyBindings()) host.KeyBindings.push_back(binding);
    Engine::LoadedLibraries::KeepUntilExit();
    try {
        Engine::Application application;
        GameRuntime game(application, true);
        game.Start();
        return host.Run(application);
    } catch (const Content::ContentError& fault) {
        // A file changed under the running game: it stops as the check above would have.
        std::fprintf(stderr, "%s\n", fault.Line().c_str());
        return Engine::DesktopHost::EXIT_CODE_FAILED;
    }
}

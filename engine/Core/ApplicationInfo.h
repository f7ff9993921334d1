#pragma once
#include <filesystem>
#include <string>

namespace Engine {

// What the engine needs to know of the game it runs, which is the game's data: the game installs
// it at start-up, before it opens the window or loads any content.
struct ApplicationInfo {
    /// The game's name as players see it: the window's title and the command line's help.
    std::string Title = "Untitled";
    /// The folder of the game's content (configuration assets, string tables...).
    std::filesystem::path ContentFolder = "content";

    /// Installs the game's information for everything that reads `Current()` from now on.
    static void Install(ApplicationInfo info);
    /// What the game installed, or the defaults above before it did.
    static const ApplicationInfo& Current();
};

} // namespace Engine

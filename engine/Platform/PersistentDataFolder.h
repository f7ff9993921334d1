#pragma once
#include <filesystem>

namespace Engine {

// The folder where the game keeps its files from run to run: $XDG_DATA_HOME/spellway, or
// ~/.local/share/spellway. Resolved once, on first use, to an absolute path with any links on
// the way resolved, so every later use (saves, deleting them) means the same folder.
class PersistentDataFolder {
public:
    static const std::filesystem::path& Path();
    // Creates the folder when it is missing; returns Path(). Throws on failure.
    static const std::filesystem::path& Create();

    // Tests point the game at a temporary folder (resolved the same way).
    static void SetPath(const std::filesystem::path& folder);
    // Back to the user's folder, resolved again on next use.
    static void ResetPath();
};

} // namespace Engine
